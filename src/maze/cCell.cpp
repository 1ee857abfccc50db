/*
 * Turns a cell's state into one small look number and paints that number as a square on the
 * target. Look combines the cell's own marks and walls with those its right and lower neighbours
 * hold, which it asks the grid for; PaintLook then needs only the number and the position. Paint,
 * inline in the header, joins the two and skips painting when the look is unchanged.
 */
#include "maze/cCell.h"

#include "gfx/Surface.h"
#include "maze/cGrid.h"

namespace {

void Fill(SDL_Surface* target, int x, int y, int w, int h, Uint32 colour)
{
    SDL_Rect r = MakeRect(x, y, w, h);
    SDL_FillRect(target, &r, colour);
}

Uint32 CellColour(const SDL_PixelFormat* format, Uint8 colour)
{
    switch (colour) {
    case LOOK_CURRENT:
        return SDL_MapRGB(format, 56, 51, 189);
    case LOOK_ROUTE:
        return SDL_MapRGB(format, 255, 179, 209);
    case LOOK_VISITED:
        return SDL_MapRGB(format, 255, 255, 255);
    default:
        return SDL_MapRGB(format, 128, 128, 128);
    }
}

}  // namespace

Uint8 cCell::Look(const cGrid& grid, bool showRoute) const
{
    // Several marks can hold at once, and the order of these tests decides which colour wins. A
    // visited cell showing only its top and left strips gets 1 + 4 + 8 = 13.
    Uint8 look = current                ? LOOK_CURRENT
                 : reached && showRoute ? LOOK_ROUTE
                 : visited              ? LOOK_VISITED
                                        : LOOK_UNVISITED;
    const int last = grid.Size() - 1;
    const bool isStart = x == 0 && y == 0;
    const bool isExit = x == last && y == last;
    if ((wallTop || y == 0) && !isStart) {  // the start cell's top is the entrance
        look |= LOOK_STRIP_TOP;
    }
    if (wallLeft || x == 0) {
        look |= LOOK_STRIP_LEFT;
    }
    if (!isExit && (x == last || grid.IsWall(x + 1, y, DIR_LEFT))) {  // the exit's right is the way out
        look |= LOOK_STRIP_RIGHT;
    }
    if (y == last || grid.IsWall(x, y + 1, DIR_UP)) {
        look |= LOOK_STRIP_BOTTOM;
    }
    return look;
}

void cCell::PaintLook(SDL_Surface* target, Uint8 look) const
{
    const int X = CELL_PIXELS * x;
    const int Y = CELL_PIXELS * y;
    // Covers the whole square first, so that strips of walls opened since the last painting
    // disappear.
    Fill(target, X, Y, 10, 10, CellColour(target->format, look & LOOK_COLOUR_MASK));

    const Uint32 black = SDL_MapRGB(target->format, 0, 0, 0);
    // Corner posts join the wall strips of neighbouring cells.
    Fill(target, X, Y, 2, 2, black);
    Fill(target, X, Y + 8, 2, 2, black);
    Fill(target, X + 8, Y, 2, 2, black);
    Fill(target, X + 8, Y + 8, 2, 2, black);

    // Each strip fills the 6 pixels (2 to 7) between two posts.
    if (look & LOOK_STRIP_TOP) {
        Fill(target, X + 2, Y, 6, 2, black);
    }
    if (look & LOOK_STRIP_LEFT) {
        Fill(target, X, Y + 2, 2, 6, black);
    }
    if (look & LOOK_STRIP_RIGHT) {
        Fill(target, X + 8, Y + 2, 2, 6, black);
    }
    if (look & LOOK_STRIP_BOTTOM) {
        Fill(target, X + 2, Y + 8, 6, 2, black);
    }
}
