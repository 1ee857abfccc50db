#pragma once
// Text drawn with FreeType the way the program's Linux builds draw it with SDL_ttf: same
// metrics, same placement, same 256-level shading between two colours. The Windows and
// browser builds (and a Linux build with TARVO_STANDINS) use it in place of SDL_ttf
// (include/SDL_ttf.h), whose source Debian's archive does not serve to build from; the tests
// hold it to SDL_ttf pixel for pixel.
#include <map>
#include <memory>
#include <vector>

#include "SDL.h"

struct FT_FaceRec_;
struct FT_StreamRec_;

namespace standin {

// FreeType for all fonts, counted: every InitText needs a QuitText.
int InitText();
void QuitText();
int TextInitCount();

class cTextFont {
public:
    // Nothing when the text library is not started, the file is no usable scalable font,
    // or the size cannot be set.
    static std::unique_ptr<cTextFont> Open(const char* file, int pointSize);
    ~cTextFont();
    cTextFont(const cTextFont&) = delete;
    cTextFont& operator=(const cTextFont&) = delete;

    // One line of Latin-1 text on an 8-bit surface whose palette runs from the background
    // (0) to the foreground (255); nothing for an empty text or a glyph FreeType refuses.
    SDL_Surface* RenderShaded(const char* latin1, SDL_Color foreground, SDL_Color background);

    // The size of the surface RenderShaded would make of the text (an empty text is 0
    // wide); false when FreeType refuses one of its glyphs.
    bool Size(const char* latin1, int& width, int& textHeight);

    int Height() const { return height; }

private:
    struct Glyph {
        unsigned index = 0;
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        int yOffset = 0;
        int advance = 0;
        bool hasPixels = false;
        int pixelWidth = 0, pixelRows = 0, pixelPitch = 0;
        std::vector<Uint8> pixels;
    };

    cTextFont() = default;
    const Glyph* FindGlyph(Uint16 character, bool withPixels);
    bool LoadGlyph(Glyph& glyph, bool withPixels);
    int Kerning(unsigned previous, unsigned current) const;
    bool MeasureWidth(const std::vector<Uint16>& text, int& width);
    void PaintPalette(SDL_Surface* surface, SDL_Color foreground, SDL_Color background) const;
    void PaintGlyph(SDL_Surface* surface, const Glyph& glyph, int x) const;

    // The font file, open while the font is (FreeType reads it through SDL's file stream).
    std::unique_ptr<FT_StreamRec_> stream;
    FT_FaceRec_* face = nullptr;
    int ascent = 0;
    int height = 0;
    bool useKerning = false;
    std::map<Uint16, Glyph> glyphs;
};

}  // namespace standin
