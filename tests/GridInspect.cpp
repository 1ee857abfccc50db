/*
 * Turns a grid's marks and walls into plain sets and a distance table that tests can compare by
 * value. The three mark queries share one scan of the cells, while openings become ordered cell
 * pairs, so equal sets mean the same passages.
 */
#include "GridInspect.h"

#include <functional>
#include <memory>
#include <queue>

#include "LiveMazeSupport.h"

namespace {
std::set<Cell> CellsWhere(const cGrid& g, const std::function<bool(int, int)>& test)
{
    std::set<Cell> cells;
    for (int x = 0; x < g.Size(); ++x) {
        for (int y = 0; y < g.Size(); ++y) {
            if (test(x, y)) cells.insert({x, y});
        }
    }
    return cells;
}
}  // namespace

std::set<Cell> CurrentCells(const cGrid& g)
{
    return CellsWhere(g, [&g](int x, int y) { return g.IsCurrent(x, y); });
}

std::set<Cell> VisitedCells(const cGrid& g)
{
    return CellsWhere(g, [&g](int x, int y) { return g.IsVisited(x, y); });
}

std::set<Cell> ReachedCells(const cGrid& g)
{
    return CellsWhere(g, [&g](int x, int y) { return g.IsReached(x, y); });
}

CellPair Between(Cell a, Cell b)
{
    // Matches the order OpenWalls stores, so a lookup works from either side: (2,1) and (1,1) give
    // {(1,1), (2,1)}.
    return a < b ? CellPair{a, b} : CellPair{b, a};
}

std::set<CellPair> OpenWalls(const cGrid& g)
{
    std::set<CellPair> open;
    for (int x = 0; x < g.Size(); ++x) {
        for (int y = 0; y < g.Size(); ++y) {
            // Looking only right and down meets each inner side once and leaves out the outer
            // border.
            if (x + 1 < g.Size() && !g.IsWall(x, y, DIR_RIGHT)) open.insert({{x, y}, {x + 1, y}});
            if (y + 1 < g.Size() && !g.IsWall(x, y, DIR_DOWN)) open.insert({{x, y}, {x, y + 1}});
        }
    }
    return open;
}

std::set<CellPair> FinishedMazeWalls(const cGeneratorEntry& generator, int cells)
{
    const std::unique_ptr<cMaze> maze = generator.build(cells);
    GenerateToTheEnd(*maze);
    return OpenWalls(maze->GetGrid());
}

std::vector<std::vector<int>> Distances(const cGrid& g)
{
    const int n = g.Size();
    std::vector<std::vector<int>> dist(n, std::vector<int>(n, -1));
    // An empty grid has no start cell to index.
    if (n == 0) return dist;
    std::queue<Cell> todo;
    dist[0][0] = 0;
    todo.push({0, 0});
    const int dirs[4] = {DIR_UP, DIR_RIGHT, DIR_DOWN, DIR_LEFT};
    const int dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};
    while (!todo.empty()) {
        auto [x, y] = todo.front();
        todo.pop();
        for (int d = 0; d < 4; ++d) {
            const int nx = x + dx[d], ny = y + dy[d];
            // Bounds are tested before dist is indexed. A cell already numbered is skipped, since
            // breadth-first order reached it by a shortest path.
            if (nx < 0 || ny < 0 || nx >= n || ny >= n || g.IsWall(x, y, dirs[d]) || dist[nx][ny] >= 0) continue;
            dist[nx][ny] = dist[x][y] + 1;
            todo.push({nx, ny});
        }
    }
    return dist;
}
