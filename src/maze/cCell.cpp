#include "maze/cCell.h"

#include "maze/cGrid.h"

namespace {

void Fill(SDL_Surface* target, int x, int y, int w, int h, Uint32 colour)
{
    SDL_Rect r = MakeRect(x, y, w, h);
    SDL_FillRect(target, &r, colour);
}

}  // namespace

void cCell::Paint(SDL_Surface* target, const cGrid& grid, bool showRoute) const
{
    const int n = grid.Size();
    const int X = CELL_PIXELS * x;
    const int Y = CELL_PIXELS * y;
    const SDL_PixelFormat* format = target->format;

    Uint32 colour;
    if (current) {
        colour = SDL_MapRGB(format, 56, 51, 189);
    } else if (reached && showRoute) {
        colour = SDL_MapRGB(format, 255, 179, 209);
    } else if (visited) {
        colour = SDL_MapRGB(format, 255, 255, 255);
    } else {
        colour = SDL_MapRGB(format, 128, 128, 128);
    }
    Fill(target, X, Y, 10, 10, colour);

    const Uint32 black = SDL_MapRGB(format, 0, 0, 0);
    // Corner posts join the wall strips of neighbouring cells.
    Fill(target, X, Y, 2, 2, black);
    Fill(target, X, Y + 8, 2, 2, black);
    Fill(target, X + 8, Y, 2, 2, black);
    Fill(target, X + 8, Y + 8, 2, 2, black);

    const bool isStart = x == 0 && y == 0;
    const bool isExit = x == n - 1 && y == n - 1;
    if ((wallTop || y == 0) && !isStart) {  // the start cell's top is the entrance
        Fill(target, X + 2, Y, 6, 2, black);
    }
    if (wallLeft || x == 0) {
        Fill(target, X, Y + 2, 2, 6, black);
    }
    if (!isExit && (x == n - 1 || grid.IsWall(x + 1, y, DIR_LEFT))) {  // the exit's right is the way out
        Fill(target, X + 8, Y + 2, 2, 6, black);
    }
    if (y == n - 1 || grid.IsWall(x, y + 1, DIR_UP)) {
        Fill(target, X + 2, Y + 8, 6, 2, black);
    }
}
