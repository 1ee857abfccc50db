#pragma once
// Small stateless helpers over SDL surfaces and rectangles.
#include <memory>
#include <string>

#include "SDL.h"
#include "gfx/InRange.h"

// Owner of one SDL surface: frees it with SDL_FreeSurface.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A new surface in the display format with alpha, or null when the file cannot be used:
// missing, not a picture, damaged, or with a side longer than any picture of the program
// may have (2048 pixels), which a PNG's header alone is enough to refuse.
SDL_Surface* LoadImage(const std::string& fileName);
// Blits the whole source with its top-left corner at (x, y); SDL clips. Answers SDL's result.
int ApplySurface(SDL_Surface* source, SDL_Surface* destination, int x, int y);
// Raw pixel access; the caller keeps (x, y) inside the surface and locks it where needed.
Uint32 GetPixel(SDL_Surface* surface, int x, int y);
void PutPixel(SDL_Surface* surface, int x, int y, Uint32 pixel);
// Fills the destination white and copies each source pixel into a factor x factor block.
// Both surfaces must share one pixel format; the destination must be large enough.
void ScaleSurface(SDL_Surface* source, SDL_Surface* destination, int factor);
// The same for the source pixels inside area only, without the white fill.
void ScaleRect(SDL_Surface* source, SDL_Surface* destination, int factor, const SDL_Rect& area);
// Inside the rectangle or on its far edges (x == rect.x + rect.w counts).
bool PointInRect(int x, int y, SDL_Rect rect);
// A rectangle from plain ints (SDL keeps positions in 16 bits).
SDL_Rect MakeRect(int x, int y, int w, int h);
// Fills a rectangle, or the whole surface, with a colour given as red, green, blue.
void FillRect(SDL_Surface* target, const SDL_Rect& rect, Uint8 r, Uint8 g, Uint8 b);
void FillWhite(SDL_Surface* target);
// A surface of the given size in the display surface's pixel format, or null.
SDL_Surface* CreateScreenLikeSurface(int width, int height);
