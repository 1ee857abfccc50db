/*
 * Each step either joins one cell or passes one finished row. Walk and Hunt share the current cell
 * and the mode: a stuck walk sends the scan back to huntStart, and the scan leaves the cell it
 * joined as the place to walk on from.
 */
#include "maze/cHuntKill.h"

cHuntKill::cHuntKill(int size) : cMaze(size)
{
    Grid().SetVisited(0, 0);
}

cHuntKill::~cHuntKill()
{
    ReleaseMaze();
}

int cHuntKill::GenerateStep()
{
    if (mode == HK_WALK) {
        if (Grid().HasUnvisitedNeighbour(curX, curY)) {
            return Walk();
        }
        mode = HK_HUNT;  // stuck: the same step already hunts
        huntRow = huntStart;
    }
    return Hunt();
}

int cHuntKill::Walk()
{
    cGrid& grid = Grid();
    int nx = 0;
    int ny = 0;
    grid.RandomNeighbour(curX, curY, false, nx, ny);
    grid.SetWallBetween(curX, curY, nx, ny, false);
    curX = nx;
    curY = ny;
    grid.ClearAllCurrent();
    grid.SetCurrent(curX, curY);
    grid.SetVisited(curX, curY);
    return 0;
}

int cHuntKill::Hunt()
{
    cGrid& grid = Grid();
    if (huntRow >= grid.Size()) {
        FinishGeneration();
        return 0;
    }
    grid.ClearAllCurrent();
    grid.SetRowCurrent(huntRow);
    if (grid.RowHasUnvisited(huntRow)) {
        for (int x = 0; x < grid.Size(); ++x) {
            if (grid.HasVisitedNeighbour(x, huntRow) && !grid.IsVisited(x, huntRow)) {
                int nx = 0;
                int ny = 0;
                grid.RandomNeighbour(x, huntRow, true, nx, ny);
                grid.SetWallBetween(x, huntRow, nx, ny, false);
                grid.SetVisited(x, huntRow);
                curX = x;
                curY = huntRow;
                mode = HK_WALK;  // the row stays highlighted until the next step
                return 0;
            }
        }
    }
    // Only a full row gets here: a row with gaps always has an unvisited cell beside a visited
    // one, above it or, in row 0, along from (0, 0).
    ++huntRow;
    ++huntStart;
    return 0;
}
