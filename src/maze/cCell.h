#pragma once
// One cell of the maze grid: its own top and left walls, the build and search marks, the
// link the search leaves behind, and its painting as a 10 by 10 square.
#include "SDL.h"

class cGrid;

// How a cell looks: its colour and which of its four wall strips show, held in one small
// number, so that Paint can tell whether a cell must be painted again.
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
    // as if the mark were clear (the mark stays). With shown, the look this cell last had on
    // target (LOOK_NONE: none yet), it paints only when its look differs from that one, and
    // records the new look there: what a drawing that keeps its picture between passes needs
    // to paint just the cells that changed. Answers whether it painted.
    bool Paint(SDL_Surface* target, const cGrid& grid, bool showRoute = true, Uint8* shown = nullptr) const;

private:
    // The look Paint gives, and the painting of a look.
    Uint8 Look(const cGrid& grid, bool showRoute) const;
    void PaintLook(SDL_Surface* target, Uint8 look) const;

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

// In the header, so that the grid's drawing, which paints thousands of cells a pass, pays
// no call for it.
inline bool cCell::Paint(SDL_Surface* target, const cGrid& grid, bool showRoute, Uint8* shown) const
{
    const Uint8 look = Look(grid, showRoute);
    if (shown != nullptr) {
        if (*shown == look) {
            return false;
        }
        *shown = look;
    }
    PaintLook(target, look);
    return true;
}
