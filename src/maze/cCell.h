#pragma once
// One cell of the maze grid: its own top and left walls, the build and search marks,
// and the link the search leaves behind.
#include "SDL.h"

class cGrid;

class cCell {
public:
    cCell(int x, int y) : x(x), y(y) {}

    bool HasWallTop() const { return wallTop; }
    bool HasWallLeft() const { return wallLeft; }
    void SetWallTop(bool present) { wallTop = present; }
    void SetWallLeft(bool present) { wallLeft = present; }

    bool IsVisited() const { return visited; }
    void SetVisited() { visited = true; }
    bool IsCurrent() const { return current; }
    void SetCurrent(bool value) { current = value; }
    bool IsReached() const { return reached; }
    void SetReached(bool value) { reached = value; }

    int PreviousX() const { return prevX; }
    int PreviousY() const { return prevY; }
    void SetPrevious(int px, int py)
    {
        prevX = px;
        prevY = py;
    }

    // Paints the cell's 10x10 square (colour, corner posts, its own wall strips) onto target.
    // With showRoute false a reached cell is painted as if it were not reached.
    void Paint(SDL_Surface* target, const cGrid& grid, bool showRoute) const;

private:
    bool wallTop = true;
    bool wallLeft = true;
    bool visited = false;
    bool current = false;
    bool reached = false;
    int prevX = 0;  // (0, 0) until the search links the cell: a trace always ends at the start
    int prevY = 0;
    int x;
    int y;
};
