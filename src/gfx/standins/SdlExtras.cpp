// SDL_image's and SDL_ttf's calls as the program makes them, answered by the stand-ins.
#include "SDL_image.h"
#include "SDL_ttf.h"
#include "gfx/standins/PngImage.h"
#include "gfx/standins/cTextFont.h"

// The handle behind TTF_Font. It is the font's sole owner, so deleting it closes the font.
struct TarvoTextFont {
    std::unique_ptr<standin::cTextFont> font;
};

SDL_Surface* IMG_Load(const char* file)
{
    SDL_RWops* source = SDL_RWFromFile(file, "rb");
    if (source == nullptr) {
        return nullptr;
    }
    // StandinIsPng puts the stream back where it was, so either loader starts at the first byte.
    // The 0 keeps SDL_LoadBMP_RW from closing the stream, which is closed once below for both.
    SDL_Surface* picture = StandinIsPng(source) ? StandinLoadPng(source) : SDL_LoadBMP_RW(source, 0);
    SDL_RWclose(source);
    return picture;
}

int TTF_Init(void)
{
    return standin::InitText();
}

int TTF_WasInit(void)
{
    return standin::TextInitCount();
}

void TTF_Quit(void)
{
    standin::QuitText();
}

TTF_Font* TTF_OpenFont(const char* file, int ptsize)
{
    std::unique_ptr<standin::cTextFont> font = standin::cTextFont::Open(file, ptsize);
    if (!font) {
        return nullptr;
    }
    return new TarvoTextFont{std::move(font)};
}

void TTF_CloseFont(TTF_Font* font)
{
    // Null is accepted. Fonts must be closed before the last TTF_Quit, which destroys the library
    // their faces belong to.
    delete font;
}

int TTF_SizeText(TTF_Font* font, const char* text, int* w, int* h)
{
    if (font == nullptr) {
        SDL_SetError("Passed a NULL font");
        return -1;
    }
    int width = 0;
    int height = 0;
    if (!font->font->Size(text, width, height)) {
        return -1;
    }
    // Both outputs are optional, and a failed measurement leaves them unwritten.
    if (w != nullptr) {
        *w = width;
    }
    if (h != nullptr) {
        *h = height;
    }
    return 0;
}

SDL_Surface* TTF_RenderText_Shaded(TTF_Font* font, const char* text, SDL_Color fg, SDL_Color bg)
{
    if (font == nullptr) {
        SDL_SetError("Passed a NULL font");
        return nullptr;
    }
    return font->font->RenderShaded(text, fg, bg);
}
