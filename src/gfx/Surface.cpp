#include "gfx/Surface.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "SDL_image.h"
#include "app/Display.h"

namespace {

// Every picture of the program fits in its 500 by 550 window. A side longer than this can
// only come from a damaged or foreign file; the limit keeps what one picture may cost to
// 2048 x 2048 x 4 bytes (16 MB), where a PNG header alone can make the decoder allocate
// up to 2 GB (the most SDL 1.2 gives one surface) and fill it for as long as data lasts.
constexpr Uint32 MAX_PICTURE_SIDE = 2048;

Uint32 ReadBigEndian(const unsigned char* bytes)
{
    return static_cast<Uint32>(bytes[0]) << 24 | static_cast<Uint32>(bytes[1]) << 16
        | static_cast<Uint32>(bytes[2]) << 8 | bytes[3];
}

// Whether the file holds PNG data whose header chunk declares a side beyond the limit. The
// loader recognises a format by the file's content, whatever its name: files that do not
// start as PNG data are left to it.
bool DeclaresOversizedPng(const std::string& fileName)
{
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The signature, the header chunk's length and type, then its width and height.
    unsigned char start[24];
    std::ifstream file(fileName, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(start), sizeof start)) {
        return false;
    }
    if (std::memcmp(start, SIGNATURE, sizeof SIGNATURE) != 0 || std::memcmp(start + 12, "IHDR", 4) != 0) {
        return false;
    }
    return ReadBigEndian(start + 16) > MAX_PICTURE_SIDE || ReadBigEndian(start + 20) > MAX_PICTURE_SIDE;
}

// The picture in the file as decoded, or null when it cannot be used.
SurfacePtr DecodePicture(const std::string& fileName)
{
    // A PNG larger than any picture of the program is refused before the decoder allocates
    // for it; whatever does not load is treated as a missing picture.
    if (DeclaresOversizedPng(fileName)) {
        return nullptr;
    }
    SurfacePtr loaded(IMG_Load(fileName.c_str()));
    // Other formats are refused by the same limit once decoded.
    if (!loaded || static_cast<Uint32>(loaded->w) > MAX_PICTURE_SIDE
        || static_cast<Uint32>(loaded->h) > MAX_PICTURE_SIDE) {
        return nullptr;
    }
    return loaded;
}

}  // namespace

SDL_Surface* LoadImage(const std::string& fileName)
{
    SurfacePtr loaded = DecodePicture(fileName);
    return loaded ? SDL_DisplayFormatAlpha(loaded.get()) : nullptr;
}

int ApplySurface(SDL_Surface* source, SDL_Surface* destination, int x, int y)
{
    if (source == nullptr || destination == nullptr) {
        return -1;  // a missing picture is drawn as nothing
    }
    SDL_Rect where = MakeRect(x, y, 0, 0);  // only the position counts
    return SDL_BlitSurface(source, nullptr, destination, &where);
}

namespace {
Uint8* PixelAddress(SDL_Surface* surface, int x, int y)
{
    return static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel;
}
}  // namespace

Uint32 GetPixel(SDL_Surface* surface, int x, int y)
{
    Uint8* p = PixelAddress(surface, x, y);
    switch (surface->format->BytesPerPixel) {
    case 1:
        return *p;
    case 2: {
        Uint16 word;
        std::memcpy(&word, p, sizeof word);
        return word;
    }
    case 3:
        return static_cast<Uint32>(p[0]) | static_cast<Uint32>(p[1]) << 8 | static_cast<Uint32>(p[2]) << 16;
    case 4: {
        Uint32 word;
        std::memcpy(&word, p, sizeof word);
        return word;
    }
    default:
        return 0;
    }
}

void PutPixel(SDL_Surface* surface, int x, int y, Uint32 pixel)
{
    Uint8* p = PixelAddress(surface, x, y);
    switch (surface->format->BytesPerPixel) {
    case 1:
        *p = static_cast<Uint8>(pixel);
        break;
    case 2: {
        Uint16 word = static_cast<Uint16>(pixel);
        std::memcpy(p, &word, sizeof word);
        break;
    }
    case 3:
        p[0] = static_cast<Uint8>(pixel);
        p[1] = static_cast<Uint8>(pixel >> 8);
        p[2] = static_cast<Uint8>(pixel >> 16);
        break;
    case 4:
        std::memcpy(p, &pixel, sizeof pixel);
        break;
    default:
        break;
    }
}

void ScaleSurface(SDL_Surface* source, SDL_Surface* destination, int factor)
{
    FillWhite(destination);
    ScaleRect(source, destination, factor, MakeRect(0, 0, source->w, source->h));
}

void ScaleRect(SDL_Surface* source, SDL_Surface* destination, int factor, const SDL_Rect& area)
{
    if (factor < 1) {
        return;
    }
    // Only source pixels whose whole block lies in the destination are copied.
    const int right = std::min<int>(area.x + area.w, std::min(source->w, destination->w / factor));
    const int bottom = std::min<int>(area.y + area.h, std::min(source->h, destination->h / factor));
    SDL_LockSurface(source);
    SDL_LockSurface(destination);
    for (int x = std::max<int>(area.x, 0); x < right; ++x) {
        for (int y = std::max<int>(area.y, 0); y < bottom; ++y) {
            Uint32 pixel = GetPixel(source, x, y);
            for (int i = 0; i < factor; ++i) {
                for (int j = 0; j < factor; ++j) {
                    PutPixel(destination, x * factor + i, y * factor + j, pixel);
                }
            }
        }
    }
    SDL_UnlockSurface(source);
    SDL_UnlockSurface(destination);
}

bool PointInRect(int x, int y, SDL_Rect rect)
{
    return rect.x <= x && x <= rect.x + rect.w && rect.y <= y && y <= rect.y + rect.h;
}

SDL_Rect MakeRect(int x, int y, int w, int h)
{
    SDL_Rect rect;
    rect.x = static_cast<Sint16>(x);
    rect.y = static_cast<Sint16>(y);
    rect.w = static_cast<Uint16>(w);
    rect.h = static_cast<Uint16>(h);
    return rect;
}

void FillRect(SDL_Surface* target, const SDL_Rect& rect, Uint8 r, Uint8 g, Uint8 b)
{
    SDL_Rect area = rect;  // SDL may clip the rectangle it is given
    SDL_FillRect(target, &area, SDL_MapRGB(target->format, r, g, b));
}

void FillWhite(SDL_Surface* target)
{
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 255, 255, 255));
}

SDL_Surface* CreateScreenLikeSurface(int width, int height)
{
    if (gScreen == nullptr) {
        return nullptr;
    }
    const SDL_PixelFormat* format = gScreen->format;
    return SDL_CreateRGBSurface(0, width, height, format->BitsPerPixel,
                                format->Rmask, format->Gmask, format->Bmask, format->Amask);
}
