#pragma once
// Helpers for tests that run a live maze: a fake clock that is switched back to the real
// one when the test ends, passes run until a maze reaches a phase, and looks into the maze
// a screen built.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "SDL.h"
#include "TestSupport.h"
#include "maze/cGrid.h"
#include "maze/cMaze.h"

// While alive, GetTicks answers the time set here instead of SDL's clock.
class cFakeClock {
public:
    explicit cFakeClock(Uint32 start);
    ~cFakeClock();
    cFakeClock(const cFakeClock&) = delete;
    cFakeClock& operator=(const cFakeClock&) = delete;
    void Set(Uint32 ms);
    void Advance(Uint32 ms);  // wraps like the real clock
    Uint32 Now() const { return now; }

private:
    Uint32 now;
};

// Runs pass (a frame of a screen, a step of the maze) until the maze is in the given phase,
// at most maxPasses times; fails when the maze is not in that phase then.
::testing::AssertionResult RunUntilPhase(const cMaze& maze, int phase, long maxPasses,
                                         const std::function<void()>& pass);
// Steps the maze's generation until the maze is complete; a failure when it does not
// finish in 100000 steps.
void GenerateToTheEnd(cMaze& maze);

// The key of the catalogue's generator that built the maze ("mg", "bin", ...), or "other".
std::string GeneratorName(const cMaze& maze);

int CountVisited(const cGrid& grid);
int CountReached(const cGrid& grid);

// Walls, marks and highlights of every cell.
std::string GridSignature(const cGrid& grid);
// True while the maze looks exactly as a new maze of its kind and size: no step taken.
bool LooksFresh(const cMaze& maze);

// The colour of reached cells and of the route.
constexpr Rgb PINK = {255, 179, 209};
