/*
 * Grows the maze by one cell per step from a list that each visited cell enters once. A cell
 * without unvisited neighbours leaves the list when it is drawn, or at once if it was just grown
 * from.
 */
#include "maze/cPrims.h"

#include "app/Random.h"

cPrims::cPrims(int size) : cMaze(size)
{
    active.emplace_back(0, 0);
    Grid().SetVisited(0, 0);
}

cPrims::~cPrims()
{
    ReleaseMaze();
}

int cPrims::GenerateStep()
{
    cGrid& grid = Grid();
    size_t index = 0;
    CellPos from;
    for (;;) {
        if (active.empty()) {
            // After the last cell is joined, the next call empties the list in this loop and ends
            // here.
            FinishGeneration();
            return 0;
        }
        index = RandomU32() % static_cast<uint32_t>(active.size());
        from = active[index];
        if (grid.HasUnvisitedNeighbour(from.first, from.second)) {
            break;
        }
        active.erase(active.begin() + static_cast<long>(index));  // nothing left to grow into
    }

    int nx = 0;
    int ny = 0;
    grid.RandomNeighbour(from.first, from.second, false, nx, ny);
    active.emplace_back(nx, ny);
    grid.SetWallBetween(nx, ny, from.first, from.second, false);
    grid.SetVisited(nx, ny);
    grid.ClearAllCurrent();
    grid.SetCurrent(nx, ny);
    if (!grid.HasUnvisitedNeighbour(from.first, from.second)) {
        active.erase(active.begin() + static_cast<long>(index));  // still `from`: we appended at the end
    }
    return 0;
}
