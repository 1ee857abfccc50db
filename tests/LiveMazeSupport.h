#pragma once
// Helpers for tests of the screens that run a live maze: a fake clock that is switched
// back to the real one when the test ends, and looks into the maze a screen built.
#include <string>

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
