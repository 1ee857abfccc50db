/*
 * Loads a picture through SDL_image, blends every pixel with white once in the constructor, and
 * later compares the result with a shot at a given place. When loading or converting fails, width
 * stays 0, so Loaded() is false and ShownIn() answers false for any shot.
 */
#include "cPicture.h"

#include <cstdlib>
#include <memory>

#include "SDL.h"
#include "SDL_image.h"

namespace {

// Rounding of the blend differs by a step between blitters; a wrong or missing picture
// differs by far more.
constexpr int BLEND_TOLERANCE = 3;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// The shift rounds down, so an opaque pixel keeps its value: channel 0 at alpha 255 gives (-65025
// >> 8) + 255 = -255 + 255 = 0. At alpha 128 it gives -128 + 255 = 127, and at alpha 0 it gives
// 255.
int OnWhite(int channel, int alpha)
{
    return (((channel - 255) * alpha) >> 8) + 255;
}

bool Close(Rgb a, Rgb b)
{
    return std::abs(a.r - b.r) <= BLEND_TOLERANCE && std::abs(a.g - b.g) <= BLEND_TOLERANCE
        && std::abs(a.b - b.b) <= BLEND_TOLERANCE;
}

}  // namespace

cPicture::cPicture(const std::string& file)
{
    std::unique_ptr<SDL_Surface, SurfaceFree> loaded(IMG_Load(file.c_str()));
    if (!loaded) {
        return;
    }
    // 32-bit RGBA in a known order, whatever the file holds.
    std::unique_ptr<SDL_Surface, SurfaceFree> rgba(SDL_CreateRGBSurface(
        SDL_SWSURFACE, loaded->w, loaded->h, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000));
    if (!rgba) {
        return;
    }
    SDL_SetAlpha(loaded.get(), 0, 255);  // copy the alpha channel instead of blending it
    SDL_BlitSurface(loaded.get(), nullptr, rgba.get(), nullptr);
    SDL_LockSurface(rgba.get());
    onWhite.reserve(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        // The pitch counts bytes and may be more than 4 * w, so the row is found on a byte pointer
        // before the cast.
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) {
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRGBA(row[x], rgba->format, &r, &g, &b, &a);
            onWhite.push_back({OnWhite(r, a), OnWhite(g, a), OnWhite(b, a)});
        }
    }
    SDL_UnlockSurface(rgba.get());
    width = rgba->w;
    height = rgba->h;
}

bool cPicture::ShownIn(const cShot& shot, int x, int y, Area compared) const
{
    if (!Loaded()) {
        return false;
    }
    int seen = 0;
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            const int wx = x + px;
            const int wy = y + py;
            if (wx < compared.x || wy < compared.y || wx >= compared.x + compared.w || wy >= compared.y + compared.h) {
                continue;
            }
            if (!Close(shot.At(wx, wy), onWhite[static_cast<size_t>(py * width + px)])) {
                return false;
            }
            ++seen;
        }
    }
    // Pixels outside `compared` are skipped, so without this count a picture lying wholly outside
    // it would pass unseen.
    return seen > 0;
}
