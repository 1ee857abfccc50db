/*
 * Checks a finished maze run and reports the first broken condition as a test failure with its
 * details. The tests run from cheap to thorough: the phase, then the route's two ends, then each
 * step between neighbouring cells, and last the length against a separately computed distance.
 * Later tests rely on earlier ones having passed.
 */
#include "RouteCheck.h"

#include <cstdlib>
#include <vector>

#include "GridInspect.h"

namespace {
// The direction from one cell to a side-by-side neighbour; 0 when they do not touch.
int DirectionTowards(const CellPos& from, const CellPos& to)
{
    const int dx = to.first - from.first;
    const int dy = to.second - from.second;
    // Exactly 1 means a side-by-side neighbour: a diagonal step sums to 2, and a repeated cell to
    // 0.
    if (std::abs(dx) + std::abs(dy) != 1) {
        return 0;
    }
    // y grows downwards, so (3,2) to (3,1) has dy -1 and is DIR_UP.
    return dx == 1 ? DIR_RIGHT : dx == -1 ? DIR_LEFT : dy == 1 ? DIR_DOWN : DIR_UP;
}
}  // namespace

::testing::AssertionResult SolvedWithShortestRoute(const cMaze& maze)
{
    const cGrid& grid = maze.GetGrid();
    const int n = grid.Size();
    const std::vector<CellPos>& route = maze.GetRoute();
    if (maze.GetPhase() != MAZE_SOLVED) {
        return ::testing::AssertionFailure() << "phase " << maze.GetPhase() << ", not solved";
    }
    // The empty test must come first, since front() and back() are undefined on an empty vector.
    if (route.empty() || route.front() != CellPos(n - 1, n - 1) || route.back() != CellPos(0, 0)) {
        return ::testing::AssertionFailure() << "the route of " << route.size()
                                             << " cells does not run from the exit to the start";
    }
    for (size_t i = 1; i < route.size(); ++i) {
        const int direction = DirectionTowards(route[i - 1], route[i]);
        // A jump is ruled out before the grid is asked, so IsWall is never called with direction
        // 0.
        if (direction == 0 || grid.IsWall(route[i - 1].first, route[i - 1].second, direction)) {
            return ::testing::AssertionFailure() << "route step " << i << " jumps or crosses a wall";
        }
    }
    const int shortest = Distances(grid)[n - 1][n - 1];
    // The route counts cells and the distance counts steps, hence the 1: four steps visit five
    // cells.
    if (static_cast<int>(route.size()) != shortest + 1) {
        return ::testing::AssertionFailure() << "route of " << route.size() << " cells, shortest way "
                                             << shortest << " steps";
    }
    return ::testing::AssertionSuccess();
}
