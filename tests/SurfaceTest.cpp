// The free surface helpers: range tests, raw pixel access at every pixel size, the
// integer enlargement, blitting and picture loading.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "SDL.h"
#include "TestSupport.h"
#include "gfx/Surface.h"

namespace {

TEST(InRange, IsHalfOpen)
{
    struct Case {
        int value, low, high;
        bool expected;
    };
    // The low bound belongs to the range and the high bound does not, so equal bounds give an
    // empty range: 2 in [2, 2) is false.
    const Case cases[] = {
        {0, 0, 5, true},  {4, 0, 5, true},   {5, 0, 5, false}, {-1, 0, 5, false},
        {2, 2, 3, true},  {2, 2, 2, false},  {-3, -3, 0, true}, {0, -3, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InRange(c.value, c.low, c.high), c.expected) << c.value << " in [" << c.low << ", " << c.high << ")";
    }
}

TEST(PointInRect, IncludesBothFarEdges)
{
    // Unlike InRange, the far edge counts: 10 + 50 = 60 is a hit and 61 is not, so a width of 50
    // accepts 51 columns.
    const SDL_Rect rect = {10, 20, 50, 30};  // x 10..60 and y 20..50 count as hits
    struct Case {
        int x, y;
        bool expected;
    };
    const Case cases[] = {
        {10, 20, true},  {60, 20, true},  {10, 50, true},  {60, 50, true},  {35, 35, true},
        {9, 20, false},  {61, 20, false}, {10, 19, false}, {10, 51, false}, {61, 51, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PointInRect(c.x, c.y, rect), c.expected) << "(" << c.x << ", " << c.y << ")";
    }
    // The far corner is -5 + 3 = -2, still a hit, while x = -1 lies one past it. Reading the
    // corner as unsigned would break these checks.
    const SDL_Rect negative = {-5, -5, 3, 3};  // signed corner
    EXPECT_TRUE(PointInRect(-5, -5, negative));
    EXPECT_TRUE(PointInRect(-2, -2, negative));
    EXPECT_FALSE(PointInRect(-1, -2, negative));
}

// One pixel size: the value written, what must land in memory and what reads back.
struct PixelCase {
    int bitsPerPixel;
    Uint32 rmask, gmask, bmask;
    Uint32 written;
    std::vector<Uint8> storedBytes;  // in memory order at the pixel's address
    Uint32 readBack;
};

// Gives the bytes of a value as this machine stores them, so the 16-bit and 32-bit cases hold on
// either byte order. The count must not exceed 4, the size of the value copied from.
std::vector<Uint8> NativeBytes(Uint32 value, size_t count)
{
    std::vector<Uint8> bytes(count);
    // The value is narrowed first because the first two bytes of a 32-bit value are its high half
    // on a big-endian machine.
    if (count == 2) {
        Uint16 word = static_cast<Uint16>(value);
        std::memcpy(bytes.data(), &word, 2);
    } else {
        std::memcpy(bytes.data(), &value, count);
    }
    return bytes;
}

std::vector<PixelCase> PixelCases()
{
    // Every case writes the same 32-bit value, and a smaller pixel keeps just its low bits:
    // 0x12345678 becomes 0x78, 0x5678 or 0x345678.
    return {
        {8, 0, 0, 0, 0x12345678u, {0x78}, 0x78u},
        {16, 0xF800, 0x07E0, 0x001F, 0x12345678u, NativeBytes(0x5678u, 2), 0x5678u},
        // Three bytes are always stored low byte first, whatever the machine.
        {24, 0xFF0000, 0x00FF00, 0x0000FF, 0x12345678u, {0x78, 0x56, 0x34}, 0x345678u},
        {32, 0xFF0000, 0x00FF00, 0x0000FF, 0x12345678u, NativeBytes(0x12345678u, 4), 0x12345678u},
    };
}

void PrintTo(const PixelCase& c, std::ostream* out)
{
    *out << c.bitsPerPixel << "-bit pixels";
}

class PixelAccess : public testing::TestWithParam<PixelCase> {};

TEST_P(PixelAccess, WritesAndReadsOnlyTheAddressedPixel)
{
    const PixelCase c = GetParam();
    // An odd width makes the pitch differ from width times bytes for the 3-byte layout.
    SurfacePtr s(SDL_CreateRGBSurface(0, 5, 4, c.bitsPerPixel, c.rmask, c.gmask, c.bmask, 0));
    ASSERT_TRUE(s);
    const int bpp = s->format->BytesPerPixel;
    ASSERT_EQ(bpp, c.bitsPerPixel / 8);
    // The size is taken from the pitch, so the padding at the end of each row is filled and
    // checked too.
    const size_t size = static_cast<size_t>(s->pitch) * s->h;
    Uint8* pixels = static_cast<Uint8*>(s->pixels);
    // 0xAB differs from each byte of the written value, so a stray write anywhere in the buffer is
    // noticed.
    std::memset(pixels, 0xAB, size);

    PutPixel(s.get(), 3, 2, c.written);

    // Rows are a pitch apart, not width times bytes. At 24 bits a row holds 15 bytes padded to 16,
    // so the pixel starts at 2 * 16 + 3 * 3 = 41, where the width alone would give 39.
    const size_t at = static_cast<size_t>(2 * s->pitch + 3 * bpp);
    for (size_t i = 0; i < size; ++i) {
        if (i >= at && i < at + c.storedBytes.size()) {
            EXPECT_EQ(pixels[i], c.storedBytes[i - at]) << "byte " << i - at << " of the pixel";
        } else {
            ASSERT_EQ(pixels[i], 0xAB) << "byte " << i << " outside the pixel changed";
        }
    }
    EXPECT_EQ(GetPixel(s.get(), 3, 2), c.readBack);
    // Its neighbours still read the fill pattern.
    const Uint32 fill = c.bitsPerPixel == 8 ? 0xABu : c.bitsPerPixel == 16 ? 0xABABu : c.bitsPerPixel == 24 ? 0xABABABu : 0xABABABABu;
    // The left, right, upper and lower neighbours catch a read that takes in too many bytes or
    // steps by the wrong row length.
    EXPECT_EQ(GetPixel(s.get(), 2, 2), fill);
    EXPECT_EQ(GetPixel(s.get(), 4, 2), fill);
    EXPECT_EQ(GetPixel(s.get(), 3, 1), fill);
    EXPECT_EQ(GetPixel(s.get(), 3, 3), fill);
}

INSTANTIATE_TEST_SUITE_P(EveryPixelSize, PixelAccess, testing::ValuesIn(PixelCases()),
                         [](const testing::TestParamInfo<PixelCase>& info) {
                             return std::to_string(info.param.bitsPerPixel) + "bit";
                         });

TEST(PixelBytes, ThreeByteReadIsLittleEndianFromMemory)
{
    SurfacePtr s(SDL_CreateRGBSurface(0, 3, 2, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0));
    ASSERT_TRUE(s);
    // The bytes are set by hand, not through PutPixel, because a write and a read with the same
    // wrong order would still agree with each other.
    Uint8* p = static_cast<Uint8*>(s->pixels) + s->pitch + 2 * 3;  // pixel (2, 1)
    p[0] = 0x01;
    p[1] = 0x02;
    p[2] = 0x03;
    EXPECT_EQ(GetPixel(s.get(), 2, 1), 0x030201u);
}

// Source pixel colours that differ from each other and from white.
Rgb SourceColour(int x, int y)
{
    // The components stay within 0 to 255 for the 3 by 2 source used here; pixel (2, 1) gives {90,
    // 70, 120}. A source wider than seven pixels would push red past 255.
    return {10 + 40 * x, 20 + 50 * y, 200 - 30 * x - 20 * y};
}

class Scaling : public testing::TestWithParam<int> {};

TEST_P(Scaling, FillsWhiteThenCopiesEachPixelIntoABlock)
{
    const int factor = GetParam();
    // The destination is larger than the biggest enlargement: factor 3 covers 9 by 6, which leaves
    // two columns and three rows that must be white.
    const int w = 3, h = 2, dw = 11, dh = 9;
    SurfacePtr source(CreateScreenLikeSurface(w, h));
    SurfacePtr destination(CreateScreenLikeSurface(dw, dh));
    ASSERT_TRUE(source && destination);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            PutPixel(source.get(), x, y, MapRgb(source.get(), SourceColour(x, y)));
        }
    }
    // The destination starts in a colour that is neither white nor a source colour, so white
    // outside the blocks must come from ScaleSurface itself.
    SDL_FillRect(destination.get(), nullptr, MapRgb(destination.get(), {1, 2, 3}));

    ScaleSurface(source.get(), destination.get(), factor);

    const Rgb white = {255, 255, 255};
    for (int x = 0; x < dw; ++x) {
        for (int y = 0; y < dh; ++y) {
            // The factor test also guards the divisions below, which are evaluated only for
            // covered pixels. With factor 2, destination (5, 3) maps back to source (2, 1).
            const bool covered = factor > 0 && x < w * factor && y < h * factor;
            const Rgb expected = covered ? SourceColour(x / factor, y / factor) : white;
            ASSERT_EQ(PixelRgb(destination.get(), x, y), expected) << "factor " << factor << " at " << x << "," << y;
        }
    }
}

// With -1 and 0 no pixel is covered, so the whole destination must turn white.
INSTANTIATE_TEST_SUITE_P(Factors, Scaling, testing::Values(-1, 0, 1, 2, 3));

TEST(ApplySurface, BlitsAtThePositionAndClips)
{
    SurfacePtr target(CreateScreenLikeSurface(8, 8));
    SurfacePtr patch(CreateScreenLikeSurface(2, 2));
    ASSERT_TRUE(target && patch);
    const Rgb white = {255, 255, 255}, red = {255, 0, 0};
    SDL_FillRect(patch.get(), nullptr, MapRgb(patch.get(), red));

    struct Case {
        int x, y;
        std::vector<std::pair<int, int>> redPixels;
    };
    // At -1, -1 just the patch's lower right pixel lands, on (0, 0); at 7, 7 just its upper left
    // one does. At 20, 0 the patch misses the target entirely.
    const Case cases[] = {
        {3, 4, {{3, 4}, {4, 4}, {3, 5}, {4, 5}}},
        {-1, -1, {{0, 0}}},
        {7, 7, {{7, 7}}},
        {20, 0, {}},
    };
    for (const Case& c : cases) {
        // Repainting before each blit keeps the red of an earlier case from being counted in this
        // one.
        SDL_FillRect(target.get(), nullptr, MapRgb(target.get(), white));
        ApplySurface(patch.get(), target.get(), c.x, c.y);
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) {
                bool isRed = false;
                for (auto [rx, ry] : c.redPixels) {
                    isRed = isRed || (rx == x && ry == y);
                }
                ASSERT_EQ(PixelRgb(target.get(), x, y), isRed ? red : white)
                    << "blit at " << c.x << "," << c.y << ", pixel " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(ApplySurface(patch.get(), target.get(), 0, 0), 0);
}

TEST(ApplySurface, AMissingPictureDrawsNothing)
{
    SurfacePtr target(CreateScreenLikeSurface(4, 4));
    ASSERT_TRUE(target);
    SDL_FillRect(target.get(), nullptr, MapRgb(target.get(), {9, 9, 9}));
    // A null picture is reported by a nonzero result, where a completed blit returns 0, and the
    // target keeps its colour.
    EXPECT_NE(ApplySurface(nullptr, target.get(), 0, 0), 0);
    EXPECT_EQ(PixelRgb(target.get(), 0, 0), (Rgb{9, 9, 9}));
}

TEST(LoadImage, AnswersNullForAMissingFile)
{
    cTempWorkDir dir;
    EXPECT_EQ(LoadImage("Media/absent.png"), nullptr);
    EXPECT_EQ(LoadImage(""), nullptr);
}

TEST(LoadImage, ConvertsAPictureToTheDisplayFormatWithAlpha)
{
    cTempWorkDir dir;
    dir.WritePicture("p.png", 3, 2, {12, 34, 56});
    SurfacePtr picture(LoadImage("Media/p.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->w, 3);
    EXPECT_EQ(picture->h, 2);
    EXPECT_EQ(picture->format->BytesPerPixel, 4);
    EXPECT_NE(picture->format->Amask, 0u);
    // The pixel farthest from the origin is compared by colour components, since the conversion
    // may change the channel layout and with it the raw pixel value.
    EXPECT_EQ(PixelRgb(picture.get(), 2, 1), (Rgb{12, 34, 56}));
}

}  // namespace
