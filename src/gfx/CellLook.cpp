/*
 * Paints a cell's look in layers: the colour over the whole square, then the black corner posts
 * and the wall strips whose bits are set. The colour covers all 10 by 10 pixels, so no strip of an
 * earlier look stays behind.
 */
#include "gfx/CellLook.h"

#include "gfx/Surface.h"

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
    // The caller masks the look to its two colour bits, so only LOOK_UNVISITED lands here.
    default:
        return SDL_MapRGB(format, 128, 128, 128);
    }
}

}  // namespace

void PaintCellLook(SDL_Surface* target, int cellX, int cellY, Uint8 look)
{
    const int X = CELL_PIXELS * cellX;
    const int Y = CELL_PIXELS * cellY;
    Fill(target, X, Y, 10, 10, CellColour(target->format, look & LOOK_COLOUR_MASK));

    const Uint32 black = SDL_MapRGB(target->format, 0, 0, 0);
    // Corner posts join the wall strips of neighbouring cells.
    Fill(target, X, Y, 2, 2, black);
    Fill(target, X, Y + 8, 2, 2, black);
    Fill(target, X + 8, Y, 2, 2, black);
    Fill(target, X + 8, Y + 8, 2, 2, black);

    // A strip fills the 6 pixels between two posts: for cellX 3, X is 30 and the top strip covers
    // 32 to 37.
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
