#include "LiveMazeSupport.h"

#include <memory>

#include "base/Ticks.h"
#include "maze/cBinary.h"
#include "maze/cHuntKill.h"
#include "maze/cMG.h"
#include "maze/cPrims.h"

cFakeClock::cFakeClock(Uint32 start) : now(start)
{
    SetFakeTicks(now);
}

cFakeClock::~cFakeClock()
{
    UseRealTicks();
}

void cFakeClock::Set(Uint32 ms)
{
    now = ms;
    SetFakeTicks(now);
}

void cFakeClock::Advance(Uint32 ms)
{
    Set(now + ms);
}

std::string GeneratorName(const cMaze& maze)
{
    if (dynamic_cast<const cMG*>(&maze) != nullptr) {
        return "cMG";
    }
    if (dynamic_cast<const cHuntKill*>(&maze) != nullptr) {
        return "cHuntKill";
    }
    if (dynamic_cast<const cBinary*>(&maze) != nullptr) {
        return "cBinary";
    }
    if (dynamic_cast<const cPrims*>(&maze) != nullptr) {
        return "cPrims";
    }
    return "other";
}

namespace {
template <class Test>
int CountCells(const cGrid& grid, Test test)
{
    int count = 0;
    for (int x = 0; x < grid.Size(); ++x) {
        for (int y = 0; y < grid.Size(); ++y) {
            count += test(x, y) ? 1 : 0;
        }
    }
    return count;
}
}  // namespace

int CountVisited(const cGrid& grid)
{
    return CountCells(grid, [&grid](int x, int y) { return grid.IsVisited(x, y); });
}

int CountReached(const cGrid& grid)
{
    return CountCells(grid, [&grid](int x, int y) { return grid.IsReached(x, y); });
}

std::string GridSignature(const cGrid& grid)
{
    std::string signature;
    for (int x = 0; x < grid.Size(); ++x) {
        for (int y = 0; y < grid.Size(); ++y) {
            for (int direction : {DIR_UP, DIR_RIGHT, DIR_DOWN, DIR_LEFT}) {
                signature += grid.IsWall(x, y, direction) ? 'w' : '.';
            }
            signature += grid.IsVisited(x, y) ? 'v' : '.';
            signature += grid.IsCurrent(x, y) ? 'c' : '.';
            signature += grid.IsReached(x, y) ? 'r' : '.';
            signature += ' ';
        }
    }
    return signature;
}

bool LooksFresh(const cMaze& maze)
{
    const std::string name = GeneratorName(maze);
    const int n = maze.GetGrid().Size();
    std::unique_ptr<cMaze> fresh;
    if (name == "cMG") {
        fresh = std::make_unique<cMG>(n);
    } else if (name == "cHuntKill") {
        fresh = std::make_unique<cHuntKill>(n);
    } else if (name == "cBinary") {
        fresh = std::make_unique<cBinary>(n);
    } else if (name == "cPrims") {
        fresh = std::make_unique<cPrims>(n);
    } else {
        return false;
    }
    return maze.GetPhase() == MAZE_GENERATING && maze.GetRoute().empty()
        && GridSignature(maze.GetGrid()) == GridSignature(fresh->GetGrid());
}
