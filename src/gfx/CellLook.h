#pragma once
// How one cell of a maze picture looks: its colour and which of its four wall strips are
// drawn, held in one small number so that a view can tell whether a cell must be painted
// again; and the painting of that look as a 10 by 10 square.
#include "SDL.h"

constexpr int CELL_PIXELS = 10;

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

// Paints cell (cellX, cellY) of a picture with 10-pixel cells: its colour, the four corner
// posts and the wall strips the look names.
void PaintCellLook(SDL_Surface* target, int cellX, int cellY, Uint8 look);
