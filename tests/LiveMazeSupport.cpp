/*
 * Lets tests steer time and step a maze under a bound, then read its state from outside. The clock
 * class replaces the process-wide tick source for as long as it lives. Kind lookup asks the
 * catalogue entries in turn, and the freshness check builds on it: it finds the entry, builds a
 * second maze of equal size and compares both grids as text.
 */
#include "LiveMazeSupport.h"

#include <memory>

#include "app/Ticks.h"
#include "maze/Generators.h"

cFakeClock::cFakeClock(Uint32 start) : now(start)
{
    SetFakeTicks(now);
}

cFakeClock::~cFakeClock()
{
    // Goes back to real time, not to an earlier fake clock, so two of these must not overlap.
    UseRealTicks();
}

void cFakeClock::Set(Uint32 ms)
{
    now = ms;
    SetFakeTicks(now);
}

void cFakeClock::Advance(Uint32 ms)
{
    // Unsigned addition wraps: 0xFFFFFFF0 plus 20 gives 4.
    Set(now + ms);
}

::testing::AssertionResult RunUntilPhase(const cMaze& maze, int phase, long maxPasses,
                                         const std::function<void()>& pass)
{
    // The phase is tested before each pass, so a maze already there runs none.
    for (long passes = 0; passes < maxPasses && maze.GetPhase() != phase; ++passes) {
        pass();
    }
    if (maze.GetPhase() == phase) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "phase " << maze.GetPhase() << " after " << maxPasses
                                         << " passes, not " << phase;
}

void GenerateToTheEnd(cMaze& maze)
{
    // A failure here is non-fatal: the caller carries on with an unfinished maze.
    EXPECT_TRUE(RunUntilPhase(maze, MAZE_SOLVING, 100000, [&maze] { maze.GenerateStep(); }))
        << "the maze does not finish";
}

namespace {
const cGeneratorEntry* GeneratorOf(const cMaze& maze)
{
    for (const cGeneratorEntry& generator : GENERATORS) {
        if (generator.built(maze)) {
            return &generator;
        }
    }
    // Callers must handle null, the answer for a maze no entry claims.
    return nullptr;
}
}  // namespace

std::string GeneratorName(const cMaze& maze)
{
    const cGeneratorEntry* generator = GeneratorOf(maze);
    return generator != nullptr ? generator->key : "other";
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
    // Eight characters per cell, column by column: in a 5 by 5 grid, cell (1, 2) starts at 8 * (1
    // * 5 + 2) = 56.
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
    const cGeneratorEntry* generator = GeneratorOf(maze);
    if (generator == nullptr) {
        return false;
    }
    const std::unique_ptr<cMaze> fresh = generator->build(maze.GetGrid().Size());
    // Phase and route are checked separately because the signature holds neither.
    return maze.GetPhase() == MAZE_GENERATING && maze.GetRoute().empty()
        && GridSignature(maze.GetGrid()) == GridSignature(fresh->GetGrid());
}
