#include "maze/cCell.h"

#include "maze/cGrid.h"

namespace {

// A cell's look: its colour in the low bits, then one bit per wall strip drawn.
enum : Uint8 {
    COLOUR_UNVISITED = 0,
    COLOUR_VISITED = 1,
    COLOUR_ROUTE = 2,
    COLOUR_CURRENT = 3,
    COLOUR_MASK = 3,
    STRIP_TOP = 4,
    STRIP_LEFT = 8,
    STRIP_RIGHT = 16,
    STRIP_BOTTOM = 32,
};

void Fill(SDL_Surface* target, int x, int y, int w, int h, Uint32 colour)
{
    SDL_Rect r = MakeRect(x, y, w, h);
    SDL_FillRect(target, &r, colour);
}

Uint32 CellColour(const SDL_PixelFormat* format, Uint8 colour)
{
    switch (colour) {
    case COLOUR_CURRENT:
        return SDL_MapRGB(format, 56, 51, 189);
    case COLOUR_ROUTE:
        return SDL_MapRGB(format, 255, 179, 209);
    case COLOUR_VISITED:
        return SDL_MapRGB(format, 255, 255, 255);
    default:
        return SDL_MapRGB(format, 128, 128, 128);
    }
}

}  // namespace

Uint8 cCell::Look(const cGrid& grid, bool showRoute) const
{
    const int n = grid.Size();
    Uint8 look = current ? COLOUR_CURRENT
                 : reached && showRoute ? COLOUR_ROUTE
                 : visited ? COLOUR_VISITED
                           : COLOUR_UNVISITED;
    const bool isStart = x == 0 && y == 0;
    const bool isExit = x == n - 1 && y == n - 1;
    if ((wallTop || y == 0) && !isStart) {  // the start cell's top is the entrance
        look |= STRIP_TOP;
    }
    if (wallLeft || x == 0) {
        look |= STRIP_LEFT;
    }
    if (!isExit && (x == n - 1 || grid.IsWall(x + 1, y, DIR_LEFT))) {  // the exit's right is the way out
        look |= STRIP_RIGHT;
    }
    if (y == n - 1 || grid.IsWall(x, y + 1, DIR_UP)) {
        look |= STRIP_BOTTOM;
    }
    return look;
}

void cCell::Paint(SDL_Surface* target, const cGrid& grid, bool showRoute) const
{
    PaintLook(target, Look(grid, showRoute));
}

void cCell::PaintLook(SDL_Surface* target, Uint8 look) const
{
    const int X = CELL_PIXELS * x;
    const int Y = CELL_PIXELS * y;
    Fill(target, X, Y, 10, 10, CellColour(target->format, look & COLOUR_MASK));

    const Uint32 black = SDL_MapRGB(target->format, 0, 0, 0);
    // Corner posts join the wall strips of neighbouring cells.
    Fill(target, X, Y, 2, 2, black);
    Fill(target, X, Y + 8, 2, 2, black);
    Fill(target, X + 8, Y, 2, 2, black);
    Fill(target, X + 8, Y + 8, 2, 2, black);

    if (look & STRIP_TOP) {
        Fill(target, X + 2, Y, 6, 2, black);
    }
    if (look & STRIP_LEFT) {
        Fill(target, X, Y + 2, 2, 6, black);
    }
    if (look & STRIP_RIGHT) {
        Fill(target, X + 8, Y + 2, 2, 6, black);
    }
    if (look & STRIP_BOTTOM) {
        Fill(target, X + 2, Y + 8, 6, 2, black);
    }
}
