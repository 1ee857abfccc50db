#include "maze/cBinary.h"

#include "app/Random.h"

cBinary::cBinary(int size) : cMaze(size) {}

cBinary::~cBinary()
{
    ReleaseMaze();
}

int cBinary::GenerateStep()
{
    cGrid& grid = Grid();
    const bool odd = (RandomU32() & 1u) != 0;
    int direction;
    if (odd) {
        direction = curX > 0 ? DIR_LEFT : DIR_UP;
    } else {
        direction = curY > 0 ? DIR_UP : DIR_LEFT;
    }
    grid.SetWall(curX, curY, direction, false);  // at (0, 0) both are border sides and stay
    grid.SetVisited(curX, curY);

    if (++curX == grid.Size()) {
        curX = 0;
        ++curY;
    }
    if (curY == grid.Size()) {
        FinishGeneration();
    }
    grid.ClearAllCurrent();
    if (GetPhase() == MAZE_GENERATING) {
        grid.SetCurrent(curX, curY);  // the highlight sits on the next cell to handle
    }
    return 0;
}
