// The Windows build's picture loader and text renderer are held to what SDL_image and
// SDL_ttf make of the same files and texts on Linux: the same surface formats, colour keys,
// palettes and pixels, and failure where the libraries fail.
#include <gtest/gtest.h>

#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "SDL_image.h"
#include "SDL_ttf.h"
#include "gfx/standins/PngImage.h"
#include "gfx/standins/cTextFont.h"
#include "screens/ScreenLayout.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Empty when both are missing or both hold the same picture in the same format; otherwise
// the first difference.
std::string Difference(SDL_Surface* expected, SDL_Surface* actual)
{
    // The inner test is true just when both are null, so a failure on both sides counts as
    // agreement.
    if (expected == nullptr || actual == nullptr) {
        if (expected == actual) {
            return "";
        }
        return expected == nullptr ? "the library fails, the stand-in does not" : "the stand-in fails, the library does not";
    }
    const SDL_PixelFormat& e = *expected->format;
    const SDL_PixelFormat& a = *actual->format;
    // Size and format come before the pixels: the loops at the end use the expected surface's size
    // and pixel width for both, and would read past a smaller actual one.
    if (expected->w != actual->w || expected->h != actual->h) {
        return "size " + std::to_string(actual->w) + "x" + std::to_string(actual->h) + " instead of "
            + std::to_string(expected->w) + "x" + std::to_string(expected->h);
    }
    // Depth alone is not enough: two 32-bit surfaces with red and blue swapped differ in their
    // masks, though their bytes could be equal.
    if (e.BitsPerPixel != a.BitsPerPixel || e.Rmask != a.Rmask || e.Gmask != a.Gmask || e.Bmask != a.Bmask
        || e.Amask != a.Amask) {
        return "another pixel format (" + std::to_string(a.BitsPerPixel) + " bits instead of "
            + std::to_string(e.BitsPerPixel) + ")";
    }
    // The key's value counts only while the flag is set; without the flag the field has no effect
    // on drawing.
    if ((expected->flags & SDL_SRCCOLORKEY) != (actual->flags & SDL_SRCCOLORKEY)
        || ((expected->flags & SDL_SRCCOLORKEY) && e.colorkey != a.colorkey)) {
        return "another colour key";
    }
    if ((e.palette == nullptr) != (a.palette == nullptr)) {
        return "a palette on one side only";
    }
    if (e.palette != nullptr) {
        // Equal counts are settled first, so that the index below is valid in both palettes.
        if (e.palette->ncolors != a.palette->ncolors) {
            return "palette of " + std::to_string(a.palette->ncolors) + " colours instead of "
                + std::to_string(e.palette->ncolors);
        }
        for (int i = 0; i < e.palette->ncolors; ++i) {
            const SDL_Color& x = e.palette->colors[i];
            const SDL_Color& y = a.palette->colors[i];
            if (x.r != y.r || x.g != y.g || x.b != y.b) {
                return "palette entry " + std::to_string(i) + " differs";
            }
        }
    }
    // Only the visible part of a row is compared, each side stepping by its own pitch. A row of 13
    // pixels of 3 bytes is 39 bytes, and a 40th that pads the pitch is left out.
    const size_t rowBytes = static_cast<size_t>(expected->w) * e.BytesPerPixel;
    for (int y = 0; y < expected->h; ++y) {
        const auto* rowE = static_cast<const unsigned char*>(expected->pixels) + y * expected->pitch;
        const auto* rowA = static_cast<const unsigned char*>(actual->pixels) + y * actual->pitch;
        for (size_t i = 0; i < rowBytes; ++i) {
            if (rowE[i] != rowA[i]) {
                // The number is a byte offset and not a column: at 3 bytes a pixel, byte 7 is the
                // second byte of pixel 2, counted from 0.
                return "pixel byte " + std::to_string(i) + " of row " + std::to_string(y) + " is "
                    + std::to_string(rowA[i]) + " instead of " + std::to_string(rowE[i]);
            }
        }
    }
    return "";
}

// ---- Pictures --------------------------------------------------------------------------

Surface LoadWithStandin(const std::string& path)
{
    SDL_RWops* source = SDL_RWFromFile(path.c_str(), "rb");
    if (source == nullptr) {
        return nullptr;
    }
    // The signature check and the loader share one stream, so the check has to leave the position
    // where it found it. A file that is no PNG gives null, just as a failed load does.
    Surface picture(StandinIsPng(source) ? StandinLoadPng(source) : nullptr);
    SDL_RWclose(source);
    return picture;
}

void WriteFile(const std::string& path, const Bytes& bytes)
{
    // The temporary stream closes at the end of this statement, so the bytes are on file before a
    // loader opens it. Opening also truncates, so a shorter picture written under a used name
    // keeps no tail of the longer one.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadFile(const std::string& path)
{
    // A file that cannot be opened gives an empty vector and no error, which is why tests that cut
    // or flip bytes of a picture check its size first.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// KEY_COLOUR names one transparent colour and fits grey and RGB pictures. The three entry kinds
// give alphas to the first palette entries and fit palette pictures only.
enum Transparency { OPAQUE, KEY_COLOUR, ONE_CLEAR_ENTRY, TWO_CLEAR_ENTRIES, TRANSLUCENT_ENTRY };

struct PngShape {
    const char* name;
    int colorType;
    int bitDepth;
    Transparency transparency;
    bool interlaced;
};

void AppendToBytes(png_structp png, png_bytep data, png_size_t length)
{
    // The pointer is the address of MakePng's result vector, which must stay in place until the
    // writer is destroyed.
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

int ChannelsOf(int colorType)
{
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;
    }
}

// A 13 x 7 picture of the given shape whose samples run through the whole range of their
// depth, so every expansion and reduction shows in the pixels.
Bytes MakePng(const PngShape& shape)
{
    // 13 is no multiple of 8, so rows at low depths end inside a byte: at depth 1 a row takes one
    // byte and 5 bits of the next. The size also leaves none of the seven interlace passes empty.
    const int width = 13;
    const int height = 7;
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, AppendToBytes, nullptr);
    png_set_IHDR(png, info, width, height, shape.bitDepth, shape.colorType,
                 shape.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Capped at 8 bits because a palette holds at most 256 entries; the table is built for the
    // other colour types too but stays unused there.
    const int entries = 1 << std::min(shape.bitDepth, 8);
    std::vector<png_color> palette(static_cast<size_t>(entries));
    if (shape.colorType == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < entries; ++i) {
            // The casts wrap at 256: entry 7 becomes red 3 (259 - 256), green 178, blue 35. Since
            // 37 is odd, no two entries share a red value, so a wrong index shows as a wrong
            // colour.
            palette[static_cast<size_t>(i)] = {static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i * 11),
                                               static_cast<png_byte>(i * 5)};
        }
        png_set_PLTE(png, info, palette.data(), entries);
    }
    // PNG treats palette entries beyond the alphas it is given as opaque, so handing over two or
    // three is enough.
    png_byte alphas[4] = {255, 255, 255, 255};
    png_color_16 key = {};
    // The highest grey of the depth, 255 at 8 bits, which is also the value put in the first
    // column further down.
    key.gray = static_cast<png_uint_16>((1 << shape.bitDepth) - 1);
    key.red = static_cast<png_uint_16>(shape.bitDepth == 16 ? 0x1234 : 0x12);
    key.green = 0;
    key.blue = static_cast<png_uint_16>(shape.bitDepth == 16 ? 0xFFFF : 0xFF);
    // A surface has one colour key, and a key is all or nothing. One clear entry can be expressed
    // that way; two clear entries, or one at alpha 128, cannot. The three palette cases therefore
    // cover different outcomes.
    switch (shape.transparency) {
    case OPAQUE: break;
    case KEY_COLOUR: png_set_tRNS(png, info, nullptr, 0, &key); break;
    case ONE_CLEAR_ENTRY: alphas[1] = 0; png_set_tRNS(png, info, alphas, 3, nullptr); break;
    case TWO_CLEAR_ENTRIES: alphas[0] = alphas[2] = 0; png_set_tRNS(png, info, alphas, 3, nullptr); break;
    case TRANSLUCENT_ENTRY: alphas[1] = 128; png_set_tRNS(png, info, alphas, 2, nullptr); break;
    }
    // Writes the header, palette and transparency, so all of them must be set before this. The
    // changes to row data that follow are set after it.
    png_write_info(png, info);
    if (shape.bitDepth == 16) {
        png_set_swap(png);  // the rows below are written in this machine's order
    }
    // Lets the rows hold one byte for each sample below depth 8, which libpng then packs; deeper
    // samples are unaffected.
    png_set_packing(png);
    const int channels = ChannelsOf(shape.colorType);
    const int bytesPerSample = shape.bitDepth == 16 ? 2 : 1;
    const int maximum = (1 << shape.bitDepth) - 1;
    std::vector<Bytes> rows(height, Bytes(static_cast<size_t>(width * channels * bytesPerSample)));
    std::vector<png_bytep> rowPointers;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                // The product wraps at 32 bits and the remainder keeps its low bits. For x 1, y 0,
                // c 0 it is 1401181143, shifted 10946727, which gives 167 at depth 8, 7 at depth 4
                // and 1 at depth 1.
                const int sample = ((x * 7 + y * 31 + c * 13) * 2654435761u >> 7) % (maximum + 1);
                const size_t at = static_cast<size_t>((x * channels + c) * bytesPerSample);
                if (bytesPerSample == 2) {
                    const auto wide = static_cast<Uint16>(sample);
                    // Copied as bytes in the machine's own order; the swap set above turns them
                    // into PNG's order, high byte first.
                    std::memcpy(&rows[y][at], &wide, 2);
                } else {
                    rows[y][at] = static_cast<unsigned char>(sample);
                }
            }
        }
        // The key colour appears in the picture.
        if (shape.transparency == KEY_COLOUR && shape.colorType == PNG_COLOR_TYPE_GRAY && shape.bitDepth == 8) {
            rows[y][0] = 255;
        }
        // The pointers stay valid because rows has its full size from the start and is not
        // resized.
        rowPointers.push_back(rows[y].data());
    }
    // Takes all the rows at once since an interlaced picture goes over them several times; libpng
    // runs those passes itself.
    png_write_image(png, rowPointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Each name is also the file name and the trace label. A row must be a combination that PNG
// allows, and the entry kinds need a palette of at least as many entries as they have alphas, so
// three clear or opaque ones rule out depth 1.
const PngShape PNG_SHAPES[] = {
    {"grey1", PNG_COLOR_TYPE_GRAY, 1, OPAQUE, false},
    {"grey2", PNG_COLOR_TYPE_GRAY, 2, OPAQUE, false},
    {"grey4", PNG_COLOR_TYPE_GRAY, 4, OPAQUE, false},
    {"grey8", PNG_COLOR_TYPE_GRAY, 8, OPAQUE, false},
    {"grey16", PNG_COLOR_TYPE_GRAY, 16, OPAQUE, false},
    {"grey8_key", PNG_COLOR_TYPE_GRAY, 8, KEY_COLOUR, false},
    {"grey_alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, OPAQUE, false},
    {"grey_alpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, OPAQUE, false},
    {"rgb8", PNG_COLOR_TYPE_RGB, 8, OPAQUE, false},
    {"rgb16", PNG_COLOR_TYPE_RGB, 16, OPAQUE, false},
    {"rgb8_key", PNG_COLOR_TYPE_RGB, 8, KEY_COLOUR, false},
    {"rgb16_key", PNG_COLOR_TYPE_RGB, 16, KEY_COLOUR, false},
    {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, OPAQUE, false},
    {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, OPAQUE, false},
    {"rgba8_interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, OPAQUE, true},
    {"palette1", PNG_COLOR_TYPE_PALETTE, 1, OPAQUE, false},
    {"palette2", PNG_COLOR_TYPE_PALETTE, 2, OPAQUE, false},
    {"palette4", PNG_COLOR_TYPE_PALETTE, 4, OPAQUE, false},
    {"palette8", PNG_COLOR_TYPE_PALETTE, 8, OPAQUE, false},
    {"palette8_one_clear", PNG_COLOR_TYPE_PALETTE, 8, ONE_CLEAR_ENTRY, false},
    {"palette8_two_clear", PNG_COLOR_TYPE_PALETTE, 8, TWO_CLEAR_ENTRIES, false},
    {"palette4_translucent", PNG_COLOR_TYPE_PALETTE, 4, TRANSLUCENT_ENTRY, false},
    {"palette8_interlaced", PNG_COLOR_TYPE_PALETTE, 8, OPAQUE, true},
};

class StandinPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side out of each other's folder.
        folder = fs::temp_directory_path() / ("tarvo-standin-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The file as SDL_image and as the stand-in load it.
    void ExpectSameAsLibrary(const std::string& path)
    {
        Surface expected(IMG_Load(path.c_str()));
        Surface actual = LoadWithStandin(path);
        EXPECT_EQ(Difference(expected.get(), actual.get()), "");
    }
    std::string Place(const std::string& name, const Bytes& bytes) const
    {
        const std::string path = (folder / name).string();
        WriteFile(path, bytes);
        return path;
    }

    fs::path folder;
};

TEST_F(StandinPicture, EveryPictureOfMediaLoadsAsWithTheLibrary)
{
    // Counted so that a folder without pictures fails the test instead of passing it with nothing
    // compared.
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(TARVO_SOURCE_DIR) / "Media")) {
        if (entry.path().extension() == ".png") {
            SCOPED_TRACE(entry.path().string());
            ExpectSameAsLibrary(entry.path().string());
            ++pictures;
        }
    }
    EXPECT_GT(pictures, 0);
}

TEST_F(StandinPicture, EveryColourTypeDepthAndTransparencyLoadsAsWithTheLibrary)
{
    for (const PngShape& shape : PNG_SHAPES) {
        SCOPED_TRACE(shape.name);
        ExpectSameAsLibrary(Place(std::string(shape.name) + ".png", MakePng(shape)));
    }
}

// Cut short, bit errors in the header, the data or the checksums: where the library gives
// up the stand-in does too, and where the library still reads a picture it is the same one.
TEST_F(StandinPicture, DamagedPicturesFailOrLoadAsWithTheLibrary)
{
    const Bytes intact = ReadFile((fs::path(TARVO_SOURCE_DIR) / "Media" / "check.png").string());
    ASSERT_GT(intact.size(), 100u);
    std::vector<std::pair<std::string, Bytes>> damaged;
    // The lengths fall on the format's borders: nothing, half the signature, the signature alone,
    // inside the header chunk, and just after it (8 + 25 = 33). Taking off 12 bytes drops the
    // whole end chunk, and taking off 1 cuts its checksum.
    for (size_t length : {size_t{0}, size_t{4}, size_t{8}, size_t{20}, size_t{33}, intact.size() / 2, intact.size() - 12,
                          intact.size() - 1}) {
        damaged.emplace_back("cut at " + std::to_string(length), Bytes(intact.begin(), intact.begin() + length));
    }
    // Starting at 8 leaves the signature whole, so each of these files gets as far as the loader.
    // With steps of 7 the flipped bit changes too: byte 8 has bit 0, byte 15 bit 7, byte 22 bit 6,
    // and so on through all eight.
    for (size_t at = 8; at < intact.size(); at += 7) {
        Bytes flipped = intact;
        flipped[at] ^= static_cast<unsigned char>(1u << (at % 8));
        damaged.emplace_back("bit flipped in byte " + std::to_string(at), flipped);
    }
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        ExpectSameAsLibrary(Place("damaged.png", bytes));
    }
}

// On Windows standard error is a file beside the program, which stays when anything was
// written to it.
TEST_F(StandinPicture, DamagedPicturesAreReportedThroughSdlAndNotOnStandardError)
{
    Bytes damaged = ReadFile((fs::path(TARVO_SOURCE_DIR) / "Media" / "check.png").string());
    ASSERT_GT(damaged.size(), 60u);
    // The end chunk takes the last 12 bytes and the data's checksum the 4 before it, so this is
    // the fourth byte from the end of the data.
    damaged[damaged.size() - 20] ^= 0x40;  // inside the picture data: its checksum fails
    const std::string path = Place("damaged.png", damaged);
    const std::string errPath = (folder / "stderr.txt").string();
    // What is already buffered must go to the real standard error before the descriptor is
    // swapped, and the second flush must come before it is put back, or text would land on the
    // wrong side.
    fflush(stderr);
    const int saved = dup(2);
    ASSERT_GE(saved, 0);
    FILE* capture = fopen(errPath.c_str(), "w");
    ASSERT_NE(capture, nullptr);
    // Redirects the descriptor itself, so text that libpng writes by its own means is caught as
    // well. No ASSERT may stand between here and the restoring dup2, since its early return would
    // leave the output redirected.
    dup2(fileno(capture), 2);
    // Otherwise a message left by an earlier failure could satisfy the check for "PNG" below.
    SDL_ClearError();
    Surface picture = LoadWithStandin(path);
    fflush(stderr);
    dup2(saved, 2);
    close(saved);
    fclose(capture);
    EXPECT_EQ(picture, nullptr);
    EXPECT_NE(std::string(SDL_GetError()).find("PNG"), std::string::npos) << SDL_GetError();
    EXPECT_EQ(ReadFile(errPath).size(), 0u) << std::string(ReadFile(errPath).begin(), ReadFile(errPath).end());
}

TEST_F(StandinPicture, NoStreamOrNoPngIsNothing)
{
    EXPECT_EQ(StandinLoadPng(nullptr), nullptr);
    EXPECT_EQ(LoadWithStandin((folder / "absent.png").string()), nullptr);
    const std::string text = Place("text.png", Bytes{'n', 'o', ' ', 'p', 'n', 'g'});
    SDL_RWops* source = SDL_RWFromFile(text.c_str(), "rb");
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(StandinIsPng(source));
    // LoadWithStandin hands the same stream on to the loader, which would miss the signature if
    // the check had moved it.
    EXPECT_EQ(SDL_RWtell(source), 0) << "looking at the signature moves the stream";
    SDL_RWclose(source);
}

// ---- Text ------------------------------------------------------------------------------

const std::string FONT = std::string(TARVO_SOURCE_DIR) + "/Media/db_quarz_mix.ttf";

struct ColourPair {
    const char* name;
    SDL_Color foreground;
    SDL_Color background;
};

// In "mixed" red rises from text to background by much, green falls and blue rises a little, so
// swapped channels or a ramp run backwards show up, which greys would hide.
const ColourPair COLOURS[] = {
    {"black on white", {0, 0, 0, 0}, {255, 255, 255, 0}},
    {"grey on white", {180, 180, 180, 0}, {255, 255, 255, 0}},
    {"mixed", {12, 200, 77, 0}, {250, 3, 100, 0}},
};

// Every caption of the program in its size, and in every size text that shows kerning,
// glyphs reaching left of their pen, digits and Latin-1 letters.
std::vector<std::pair<int, std::string>> Texts()
{
    std::vector<std::pair<int, std::string>> texts;
    auto add = [&texts](const layout::Caption& caption) { texts.emplace_back(caption.pointSize, caption.text); };
    add(layout::START);
    add(layout::PARAMS_BACK);
    add(layout::GENERATE);
    add(layout::MAZE_BACK);
    add(layout::HOWTO_TITLE);
    add(layout::PAGE_BACK);
    for (const auto& caption : layout::MENU_ENTRIES) add(caption);
    for (const auto& caption : layout::PARAMS_LABELS) add(caption);
    for (const auto& caption : layout::MAZE_LABELS) add(caption);
    for (const auto& caption : layout::TOPICS) add(caption);
    // These are the sizes that ProgramFont knows.
    for (int size : {40, 50, 60, 80, 100, 230}) {
        texts.emplace_back(size, "AVATAR To Wy j,f; 0123456789");
        // Single Latin-1 bytes and not UTF-8, as TTF_RenderText_Shaded and TTF_SizeText expect.
        texts.emplace_back(size, "\xC9\xE9n caf\xE9 \xFC\xDF \xA9");
        texts.emplace_back(size, "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");
        // A space moves the pen but leaves no ink.
        texts.emplace_back(size, " ");
    }
    return texts;
}

class StandinText : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(TTF_Init(), 0);
        ASSERT_EQ(standin::InitText(), 0);
    }
    void TearDown() override
    {
        standin::QuitText();
        TTF_Quit();
    }
};

TEST_F(StandinText, EveryCaptionRendersAsWithTheLibrary)
{
    std::map<int, TTF_Font*> libraryFonts;
    std::map<int, std::unique_ptr<standin::cTextFont>> standinFonts;
    for (const auto& [size, text] : Texts()) {
        // Asked with count, because indexing a map would add a null font for the size. Each size
        // is thus opened once, and its later texts use the same two fonts.
        if (libraryFonts.count(size) == 0) {
            libraryFonts[size] = TTF_OpenFont(FONT.c_str(), size);
            standinFonts[size] = standin::cTextFont::Open(FONT.c_str(), size);
            ASSERT_NE(libraryFonts[size], nullptr);
            ASSERT_NE(standinFonts[size], nullptr);
            EXPECT_EQ(standinFonts[size]->Height(), TTF_FontHeight(libraryFonts[size])) << size << " pt";
        }
        for (const ColourPair& colours : COLOURS) {
            SCOPED_TRACE("\"" + text + "\" at " + std::to_string(size) + " pt, " + colours.name);
            Surface expected(TTF_RenderText_Shaded(libraryFonts[size], text.c_str(), colours.foreground, colours.background));
            Surface actual(standinFonts[size]->RenderShaded(text.c_str(), colours.foreground, colours.background));
            // Difference accepts null on both sides, so without this a text that neither could
            // render would pass.
            ASSERT_NE(expected, nullptr);
            EXPECT_EQ(Difference(expected.get(), actual.get()), "");
        }
    }
    for (auto& [size, font] : libraryFonts) {
        TTF_CloseFont(font);
    }
}

// Buttons are placed, and the tests find captions, by the text's measured size.
TEST_F(StandinText, EveryTextMeasuresAsWithTheLibrary)
{
    std::map<int, TTF_Font*> libraryFonts;
    std::map<int, std::unique_ptr<standin::cTextFont>> standinFonts;
    auto texts = Texts();
    // Empty text is measured although it renders to nothing: the call succeeds and the size has to
    // agree.
    texts.emplace_back(40, "");
    for (const auto& [size, text] : texts) {
        if (libraryFonts.count(size) == 0) {
            libraryFonts[size] = TTF_OpenFont(FONT.c_str(), size);
            standinFonts[size] = standin::cTextFont::Open(FONT.c_str(), size);
            ASSERT_NE(libraryFonts[size], nullptr);
            ASSERT_NE(standinFonts[size], nullptr);
        }
        SCOPED_TRACE("\"" + text + "\" at " + std::to_string(size) + " pt");
        int expectedWidth = -1;
        int expectedHeight = -1;
        ASSERT_EQ(TTF_SizeText(libraryFonts[size], text.c_str(), &expectedWidth, &expectedHeight), 0);
        // No size is negative, so a call that reports success without setting its results is
        // noticed.
        int width = -1;
        int height = -1;
        EXPECT_TRUE(standinFonts[size]->Size(text.c_str(), width, height));
        EXPECT_EQ(width, expectedWidth);
        EXPECT_EQ(height, expectedHeight);
    }
    for (auto& [size, font] : libraryFonts) {
        TTF_CloseFont(font);
    }
}

// How many of this process's open files are the font file.
int FontFilesOpen()
{
    // The links under /proc/self/fd hold resolved paths, so the font's own path must be resolved
    // before the two can be equal.
    const fs::path font = fs::canonical(FONT);
    int count = 0;
    for (const fs::directory_entry& fd : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // A descriptor may be gone by the time its link is read, as the listing's own can be; the
        // error code turns that into "not the font" instead of an exception.
        count += fs::read_symlink(fd.path(), error) == font && !error ? 1 : 0;
    }
    return count;
}

// The library reads a font from its file while the font is open; the tests of the program
// tell which fonts it has open by those files.
TEST_F(StandinText, AnOpenFontKeepsItsFileOpenAsWithTheLibrary)
{
    const int before = FontFilesOpen();
    TTF_Font* library = TTF_OpenFont(FONT.c_str(), 40);
    ASSERT_NE(library, nullptr);
    const int forLibrary = FontFilesOpen() - before;
    auto standinFont = standin::cTextFont::Open(FONT.c_str(), 40);
    ASSERT_NE(standinFont, nullptr);
    EXPECT_EQ(FontFilesOpen() - before - forLibrary, forLibrary);
    standinFont.reset();
    EXPECT_EQ(FontFilesOpen() - before, forLibrary) << "the stand-in's file stays open after its font is closed";
    TTF_CloseFont(library);
}

TEST_F(StandinText, EmptyTextIsNothingAsWithTheLibrary)
{
    TTF_Font* library = TTF_OpenFont(FONT.c_str(), 40);
    auto standinFont = standin::cTextFont::Open(FONT.c_str(), 40);
    ASSERT_NE(library, nullptr);
    ASSERT_NE(standinFont, nullptr);
    const SDL_Color black = {0, 0, 0, 0};
    const SDL_Color white = {255, 255, 255, 0};
    EXPECT_EQ(TTF_RenderText_Shaded(library, "", black, white), nullptr);
    EXPECT_EQ(standinFont->RenderShaded("", black, white), nullptr);
    TTF_CloseFont(library);
}

TEST_F(StandinText, FilesThatAreNoFontOpenNothingAsWithTheLibrary)
{
    const fs::path folder = fs::temp_directory_path() / ("tarvo-standin-font-" + std::to_string(getpid()));
    fs::create_directories(folder / "a folder.ttf");
    const Bytes font = ReadFile(FONT);
    WriteFile((folder / "empty.ttf").string(), {});
    // A TrueType file starts with 12 bytes and then 16 for each table, so 40 bytes end inside the
    // second table's record.
    WriteFile((folder / "head.ttf").string(), Bytes(font.begin(), font.begin() + 40));
    WriteFile((folder / "text.ttf").string(), Bytes{'n', 'o', ' ', 'f', 'o', 'n', 't'});
    for (const char* name : {"absent.ttf", "a folder.ttf", "empty.ttf", "head.ttf", "text.ttf"}) {
        SCOPED_TRACE(name);
        const std::string path = (folder / name).string();
        TTF_Font* library = TTF_OpenFont(path.c_str(), 40);
        EXPECT_EQ(library, nullptr);
        // The check above does not end the test, so a font that did open is closed before the next
        // name is tried.
        if (library != nullptr) {
            TTF_CloseFont(library);
        }
        EXPECT_EQ(standin::cTextFont::Open(path.c_str(), 40), nullptr);
    }
    fs::remove_all(folder);
}

TEST(StandinTextStart, FontsOpenOnlyWhileStartedAndStartsAreCounted)
{
    // This test stands outside the fixture, whose SetUp would already have started the text
    // renderer. It needs the tests before it in the process to have balanced their starts and
    // quits.
    EXPECT_EQ(standin::TextInitCount(), 0);
    EXPECT_EQ(standin::cTextFont::Open(FONT.c_str(), 40), nullptr);
    ASSERT_EQ(standin::InitText(), 0);
    ASSERT_EQ(standin::InitText(), 0);
    standin::QuitText();
    EXPECT_EQ(standin::TextInitCount(), 1);
    // The font is a temporary, closed at the end of this statement and so before the last start is
    // taken back.
    EXPECT_NE(standin::cTextFont::Open(FONT.c_str(), 40), nullptr) << "one start is still open";
    standin::QuitText();
    EXPECT_EQ(standin::TextInitCount(), 0);
    // The count must stop at 0: at -1 the next start would bring it just to 0, which counts as not
    // started.
    standin::QuitText();
    EXPECT_EQ(standin::TextInitCount(), 0) << "quitting more often than started";
}

}  // namespace
