#pragma once
// One cell of the maze grid: its own top and left walls, the build and search marks, the
// link the search leaves behind, and its painting as a 10 by 10 square.
#include "SDL.h"

class cGrid;

// How a cell looks: its colour and which of its four wall strips show, held in one small
// number, so that the grid can tell whether a cell must be painted again.
enum : Uint8 {
    LOOK_UNVISITED = 0,  // grey
    LOOK_VISITED = 1,    // white
    LOOK_ROUTE = 2,      // pink: reached by the search, or on the route
    LOOK_CURRENT = 3,    // blue: where the generator works now
    LOOK_COLOUR_MASK = 3,
    LOOK_STRIP_TOP = 4,
    LOOK_STRIP_LEFT = 8,
    LOOK_STRIP_RIGHT = 16,
    LOOK_STRIP_BOTTOM = 32,
    LOOK_NONE = 0xFF,  // no look has all bits set: a cell not painted yet
};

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

    int X() const { return x; }
    int Y() const { return y; }

    // Paints the cell at (10x, 10y) of target: its colour, the four corner posts and the
    // wall strips of its own side of every wall. Without showRoute a reached cell is painted
    // as if the mark were clear (the mark stays).
    void Paint(SDL_Surface* target, const cGrid& grid, bool showRoute = true) const;
    // The look Paint gives.
    Uint8 Look(const cGrid& grid, bool showRoute) const;
    // Paints a look, as Paint does with the look the cell has.
    void PaintLook(SDL_Surface* target, Uint8 look) const;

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
