/*
 * Measures text and renders it with FreeType into 8-bit surfaces whose pixels are ink levels and
 * whose palette blends background into foreground. A counted start-up keeps one library alive for
 * all fonts, so a font can be opened only after InitText and must be gone before the last
 * QuitText. Opening fixes the size and line metrics. Measuring and rendering then walk the text
 * with the same advances and kerning over a shared glyph cache, which gains pixels only when
 * something is drawn.
 */
#include "gfx/standins/cTextFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace standin {

namespace {

FT_Library gLibrary = nullptr;
int gInitCount = 0;

// 26.6 fixed point to whole pixels.
int Floor26(FT_Pos value) { return static_cast<int>((value & -64) / 64); }
// Masking rounds before the division, which is then exact for negative values too: 65 gives 2, and
// -70 gives -1 where Floor26 gives -2.
int Ceil26(FT_Pos value) { return static_cast<int>(((value + 63) & -64) / 64); }

// The first Unicode map a font offers (Windows Unicode or symbol, ISO, any Unicode platform),
// so the text's code points index the glyphs.
void PickUnicodeCharmap(FT_Face face)
{
    for (int i = 0; i < face->num_charmaps; ++i) {
        FT_CharMap map = face->charmaps[i];
        // When nothing matches, the map FreeType selected while opening the face stays in use.
        bool unicode = (map->platform_id == 3 && (map->encoding_id == 1 || map->encoding_id == 0))
            || (map->platform_id == 2 && map->encoding_id == 1) || map->platform_id == 0;
        if (unicode) {
            FT_Set_Charmap(face, map);
            return;
        }
    }
}

// FreeType reads a font through SDL's file stream, which stays open while the font is, as
// SDL_ttf reads it. (FreeType's own file access maps the file into memory: a font file cut
// short while the program runs would then end it with a bus error instead of failing a glyph.)
// A read of no bytes is a seek, answered with 0 when it succeeds.
unsigned long ReadFontStream(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
{
    auto* source = static_cast<SDL_RWops*>(stream->descriptor.pointer);
    if (SDL_RWseek(source, static_cast<int>(offset), RW_SEEK_SET) < 0) {
        // Failure is reported in opposite ways: nonzero for a seek, too few bytes for a read.
        return count == 0 ? 1 : 0;
    }
    if (count == 0) {
        return 0;
    }
    const int read = SDL_RWread(source, buffer, 1, static_cast<int>(count));
    // A negative result must not reach the cast, where it would become a huge byte count.
    return read > 0 ? static_cast<unsigned long>(read) : 0;
}

void CloseFontStream(FT_Stream stream)
{
    // Clearing the pointer makes repeated calls harmless. A failed open can come here from
    // FreeType, from Open and from the destructor.
    if (stream->descriptor.pointer != nullptr) {
        SDL_RWclose(static_cast<SDL_RWops*>(stream->descriptor.pointer));
        stream->descriptor.pointer = nullptr;
    }
}

// Latin-1 bytes are the first 256 code points.
std::vector<Uint16> CodePoints(const char* latin1)
{
    std::vector<Uint16> text;
    for (const char* c = latin1; c != nullptr && *c != '\0'; ++c) {
        // Going through unsigned char matters where char is signed: byte 0xE9 must become 233, not
        // 65513.
        text.push_back(static_cast<unsigned char>(*c));
    }
    return text;
}

}  // namespace

int InitText()
{
    // A failed start leaves the count at 0, so the next call tries again.
    if (gInitCount == 0 && FT_Init_FreeType(&gLibrary) != 0) {
        SDL_SetError("Couldn't init FreeType engine");
        return -1;
    }
    ++gInitCount;
    return 0;
}

void QuitText()
{
    // Surplus calls are ignored, so the count cannot go negative.
    if (gInitCount > 0 && --gInitCount == 0) {
        FT_Done_FreeType(gLibrary);
        gLibrary = nullptr;
    }
}

int TextInitCount()
{
    return gInitCount;
}

std::unique_ptr<cTextFont> cTextFont::Open(const char* file, int pointSize)
{
    if (gInitCount == 0) {
        SDL_SetError("Library not initialized");
        return nullptr;
    }
    std::unique_ptr<cTextFont> font(new cTextFont());
    SDL_RWops* source = file != nullptr ? SDL_RWFromFile(file, "rb") : nullptr;
    // Seeking to the end yields the length FreeType needs. The position left behind does not
    // matter, since ReadFontStream seeks before each read. A null name, a failed open or seek and
    // an empty file all end in the check below.
    const int size = source != nullptr ? SDL_RWseek(source, 0, RW_SEEK_END) : -1;
    if (size <= 0) {
        if (source != nullptr) {
            SDL_RWclose(source);
        }
        SDL_SetError("Couldn't load font file");
        return nullptr;
    }
    // FreeType keeps this pointer rather than a copy, so the record must outlive the face; the
    // font owns both.
    font->stream.reset(new FT_StreamRec());
    font->stream->size = static_cast<unsigned long>(size);
    font->stream->descriptor.pointer = source;
    font->stream->read = ReadFontStream;
    font->stream->close = CloseFontStream;
    FT_Open_Args arguments = {};
    arguments.flags = FT_OPEN_STREAM;
    arguments.stream = font->stream.get();
    FT_Face face = nullptr;
    if (FT_Open_Face(gLibrary, &arguments, 0, &face) != 0) {
        CloseFontStream(font->stream.get());  // if FreeType has not closed it already
        SDL_SetError("Couldn't load font file");
        return nullptr;
    }
    // From here the destructor releases the face, so the early return below needs no clean-up.
    font->face = face;
    PickUnicodeCharmap(face);
    // Sizes are in 64ths of a point, and a resolution of 0 means 72 dpi, so a point equals a
    // pixel: size 12 is passed as 768.
    if (!FT_IS_SCALABLE(face) || FT_Set_Char_Size(face, 0, pointSize * 64, 0, 0) != 0) {
        SDL_SetError("Couldn't set font size");
        return nullptr;
    }
    FT_Fixed scale = face->size->metrics.y_scale;
    font->ascent = Ceil26(FT_MulFix(face->ascender, scale));
    // The descender is normally negative: an ascender of 11.25 pixels and a descender of -3.5
    // round to 12 and -3, giving a height of 12 + 3 + 1 = 16.
    int descent = Ceil26(FT_MulFix(face->descender, scale));
    // The baseline is a row of its own.
    font->height = font->ascent - descent + 1;
    font->useKerning = FT_HAS_KERNING(face);
    return font;
}

cTextFont::~cTextFont()
{
    if (face != nullptr) {
        FT_Done_Face(face);  // closes the stream too
    } else if (stream) {
        CloseFontStream(stream.get());
    }
}

bool cTextFont::LoadGlyph(Glyph& glyph, bool withPixels)
{
    if (FT_Load_Glyph(face, glyph.index, FT_LOAD_DEFAULT) != 0) {
        return false;
    }
    const FT_Glyph_Metrics& metrics = face->glyph->metrics;
    glyph.minX = Floor26(metrics.horiBearingX);
    glyph.maxX = glyph.minX + Ceil26(metrics.width);
    glyph.maxY = Floor26(metrics.horiBearingY);
    glyph.minY = glyph.maxY - Ceil26(metrics.height);
    // FreeType measures upwards from the baseline, surfaces downwards from the top: with ascent 12
    // and maxY 9 the glyph starts at row 3. A glyph taller than the ascent gets a negative offset.
    glyph.yOffset = ascent - glyph.maxY;
    glyph.advance = Ceil26(metrics.horiAdvance);
    if (!withPixels) {
        return true;
    }
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return false;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glyph.pixelWidth = static_cast<int>(bitmap.width);
    glyph.pixelRows = static_cast<int>(bitmap.rows);
    glyph.pixelPitch = std::abs(bitmap.pitch);
    // The face has a single glyph slot that the next load overwrites, so the pixels are copied
    // out.
    glyph.pixels.assign(static_cast<size_t>(glyph.pixelPitch) * glyph.pixelRows, 0);
    for (int row = 0; row < glyph.pixelRows; ++row) {
        const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        Uint8* target = glyph.pixels.data() + static_cast<size_t>(row) * glyph.pixelPitch;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            // One bit a pixel: set pixels are full ink.
            for (int col = 0; col < glyph.pixelWidth; ++col) {
                target[col] = (source[col / 8] & (0x80 >> (col % 8))) ? 255 : 0;
            }
        } else {
            std::copy(source, source + glyph.pixelPitch, target);
        }
    }
    // A flag of its own is needed because a blank glyph such as a space has no pixels even after
    // rendering.
    glyph.hasPixels = true;
    return true;
}

const cTextFont::Glyph* cTextFont::FindGlyph(Uint16 character, bool withPixels)
{
    auto found = glyphs.find(character);
    // An entry holding only metrics is loaded again once pixels are wanted. The new glyph is built
    // aside and stored on success, so a failure leaves the cache as it was.
    if (found != glyphs.end() && (found->second.hasPixels || !withPixels)) {
        return &found->second;
    }
    Glyph glyph;
    glyph.index = FT_Get_Char_Index(face, character);
    if (!LoadGlyph(glyph, withPixels)) {
        SDL_SetError("Couldn't find glyph");
        return nullptr;
    }
    Glyph& stored = glyphs[character];
    stored = std::move(glyph);
    return &stored;
}

int cTextFont::Kerning(unsigned previous, unsigned current) const
{
    // Index 0 is the font's missing-glyph shape, and also stands for "no previous glyph" at the
    // start of a text.
    if (!useKerning || previous == 0 || current == 0) {
        return 0;
    }
    FT_Vector delta;
    FT_Get_Kerning(face, previous, current, FT_KERNING_DEFAULT, &delta);
    // FT_KERNING_DEFAULT gives grid-fitted 26.6 values, so -64 becomes one pixel to the left.
    return static_cast<int>(delta.x >> 6);
}

// The text's width: from the leftmost ink to the furthest of the last ink and pen position.
bool cTextFont::MeasureWidth(const std::vector<Uint16>& text, int& width)
{
    // Both bounds start at the pen's origin, so a gap before the first ink counts: minX 2, maxX 8
    // and advance 9 give width 9. With minX -1 the width is 10.
    int minX = 0;
    int maxX = 0;
    int x = 0;
    unsigned previous = 0;
    for (Uint16 character : text) {
        const Glyph* glyph = FindGlyph(character, false);
        if (glyph == nullptr) {
            return false;
        }
        x += Kerning(previous, glyph->index);
        minX = std::min(minX, x + glyph->minX);
        maxX = std::max(maxX, x + std::max(glyph->advance, glyph->maxX));
        x += glyph->advance;
        previous = glyph->index;
    }
    width = maxX - minX;
    return true;
}

bool cTextFont::Size(const char* latin1, int& width, int& textHeight)
{
    // Empty text succeeds here with width 0, whereas RenderShaded refuses it.
    if (!MeasureWidth(CodePoints(latin1), width)) {
        return false;
    }
    textHeight = height;
    return true;
}

void cTextFont::PaintPalette(SDL_Surface* surface, SDL_Color foreground, SDL_Color background) const
{
    SDL_Color colors[256];
    const int steps = 255;
    for (int level = 0; level <= steps; ++level) {
        // Multiplying before dividing keeps the steps fine and makes level 255 exactly the
        // foreground. From 255 to 180, level 128 gives 255 - 37 = 218.
        colors[level].r = static_cast<Uint8>(background.r + level * (foreground.r - background.r) / steps);
        colors[level].g = static_cast<Uint8>(background.g + level * (foreground.g - background.g) / steps);
        colors[level].b = static_cast<Uint8>(background.b + level * (foreground.b - background.b) / steps);
        colors[level].unused = 0;
    }
    SDL_SetColors(surface, colors, 0, 256);
}

// Ink is added to what earlier glyphs left (bitwise, as overlapping glyphs are shaded),
// never outside the surface.
void cTextFont::PaintGlyph(SDL_Surface* surface, const Glyph& glyph, int x) const
{
    int width = std::min(glyph.pixelWidth, glyph.maxX - glyph.minX);
    for (int row = 0; row < glyph.pixelRows; ++row) {
        int y = row + glyph.yOffset;
        if (y < 0 || y >= surface->h) {
            continue;
        }
        Uint8* line = static_cast<Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        const Uint8* source = glyph.pixels.data() + static_cast<size_t>(row) * glyph.pixelPitch;
        for (int col = 0; col < width; ++col) {
            int target = x + glyph.minX + col;
            if (target >= 0 && target < surface->w) {
                // Pixels are palette indices, so the OR cannot exceed 255 or fall below either
                // value: 0x40 over 0x80 gives 0xC0.
                line[target] |= source[col];
            }
        }
    }
}

SDL_Surface* cTextFont::RenderShaded(const char* latin1, SDL_Color foreground, SDL_Color background)
{
    const std::vector<Uint16> text = CodePoints(latin1);
    int width = 0;
    if (!MeasureWidth(text, width) || width == 0) {
        SDL_SetError("Text has zero width");
        return nullptr;
    }
    // SDL clears the new pixels to 0, the palette's background entry, so no fill is needed.
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 8, 0, 0, 0, 0);
    if (surface == nullptr) {
        return nullptr;
    }
    PaintPalette(surface, foreground, background);
    int x = 0;
    unsigned previous = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph* glyph = FindGlyph(text[i], true);
        if (glyph == nullptr) {
            // The surface passes to the caller only on success, so a failed glyph must free it
            // here.
            SDL_FreeSurface(surface);
            return nullptr;
        }
        x += Kerning(previous, glyph->index);
        // A first glyph reaching left of its pen starts that much further right.
        if (i == 0 && glyph->minX < 0) {
            // With minX -2 the pen moves to 2 and the ink lands in column 0. MeasureWidth has
            // already widened the surface by the same amount.
            x -= glyph->minX;
        }
        PaintGlyph(surface, *glyph, x);
        x += glyph->advance;
        previous = glyph->index;
    }
    return surface;
}

}  // namespace standin
