// The pictures in Media: each loads, shows something, lies inside the place its screen
// gives it, and leaves free the areas that the screen draws over it.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SDL.h"
#include "SDL_image.h"
#include "SDL_ttf.h"
#include "app/Display.h"
#include "screens/ScreenLayout.h"

namespace {

struct Area {
    int x, y, w, h;
    static constexpr Area From(layout::Rect r) { return {r.x, r.y, r.w, r.h}; }
    bool Contains(const Area& o) const
    {
        return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h;
    }
};

std::ostream& operator<<(std::ostream& out, const Area& a)
{
    return out << "(" << a.x << ", " << a.y << ", " << a.w << " x " << a.h << ")";
}

struct PictureCase {
    const char* file;
    layout::Spot at;  // where its screen draws its top-left corner (the screens' layout)
    Area place;       // where it must stay, in the same coordinates
    const char* reason;
};

std::ostream& operator<<(std::ostream& out, const PictureCase& c)
{
    return out << c.file;
}

const PictureCase PICTURE_CASES[] = {
    // Cell coordinates: a cell is 10 by 10 with 2-pixel wall strips; its open interior is
    // (2, 2) to (7, 7), and the start cell's entrance gap is (2, 0) to (7, 1).
    {"Media/r.png", {2, 2}, {2, 2, 6, 6},
     "start and exit marker: inside the open interior of a cell, clear of its walls"},
    {"Media/d.png", {2, 0}, {2, 0, 6, 8},
     "start marker: through the entrance gap into the cell's open interior"},
    {"Media/check.png", layout::CHECK_PICTURE, {layout::CHECK_PICTURE.x, layout::CHECK_PICTURE.y, 18, 25},
     "in the place of the pause bars, between \"Terug\" and \"Pad\" and above the maze"},
    {"Media/header.png", layout::HEADER_PICTURE, {15, 15, 485, 285},
     "inside the window and above the first menu entry at y 300"},
    {"Media/instructies.png", layout::INSTRUCTIONS_PICTURE, {262, 385, 238, 115},
     "right of the tempo boxes, inside the window and above the buttons at y 500"},
    {"Media/mg.png", layout::PAGE_PICTURE, {0, 0, WINDOW_WIDTH, WINDOW_HEIGHT}, "inside the window"},
    {"Media/hk.png", layout::PAGE_PICTURE, {0, 0, WINDOW_WIDTH, WINDOW_HEIGHT}, "inside the window"},
    {"Media/bin.png", layout::PAGE_PICTURE, {0, 0, WINDOW_WIDTH, WINDOW_HEIGHT}, "inside the window"},
    {"Media/prms.png", layout::PAGE_PICTURE, {0, 0, WINDOW_WIDTH, WINDOW_HEIGHT}, "inside the window"},
    {"Media/dstr.png", layout::PAGE_PICTURE, {0, 0, WINDOW_WIDTH, WINDOW_HEIGHT}, "inside the window"},
    {"Media/over.png", layout::PAGE_PICTURE, {0, 0, WINDOW_WIDTH, WINDOW_HEIGHT}, "inside the window"},
    // The about picture of the builds with the program's own picture and text code.
    {"Media/standins/over.png", layout::PAGE_PICTURE, {0, 0, WINDOW_WIDTH, WINDOW_HEIGHT}, "inside the window"},
};

// The picture as a plain 32-bit RGBA surface, whatever the file holds.
SDL_Surface* LoadRgba(const char* file)
{
    SDL_Surface* loaded = IMG_Load(file);
    if (loaded == nullptr) {
        return nullptr;
    }
    SDL_Surface* rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, loaded->w, loaded->h, 32,
                                             0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
    SDL_SetAlpha(loaded, 0, 255);  // copy the alpha channel instead of blending with it
    SDL_BlitSurface(loaded, nullptr, rgba, nullptr);
    SDL_FreeSurface(loaded);
    return rgba;
}

// A pixel that shows on the white window: not fully transparent and not white.
bool Shows(SDL_Surface* rgba, int x, int y)
{
    Uint32 pixel = static_cast<Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, rgba->format, &r, &g, &b, &a);
    return a != 0 && !(r == 255 && g == 255 && b == 255);
}

// Showing pixels of the picture (placed at px, py) inside a window area.
int ShowingPixelsIn(SDL_Surface* rgba, int px, int py, const Area& area)
{
    int count = 0;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            bool inside = area.Contains({px + x, py + y, 1, 1});
            if (inside && Shows(rgba, x, y)) {
                ++count;
            }
        }
    }
    SDL_UnlockSurface(rgba);
    return count;
}

class MediaPictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(MediaPictureTest, LoadsShowsSomethingAndFitsItsPlace)
{
    const PictureCase& c = GetParam();
    SDL_Surface* picture = LoadRgba(c.file);
    ASSERT_NE(picture, nullptr) << c.file << " does not load";
    Area drawn = {c.at.x, c.at.y, picture->w, picture->h};
    EXPECT_TRUE(c.place.Contains(drawn)) << c.file << " covers " << drawn << ", not inside "
                                         << c.place << ": " << c.reason;
    // A blank picture would load and fit, and show nothing.
    EXPECT_GE(ShowingPixelsIn(picture, c.at.x, c.at.y, drawn), picture->w * picture->h / 20)
        << c.file << " shows almost nothing";
    SDL_FreeSurface(picture);
}

INSTANTIATE_TEST_SUITE_P(EveryPicture, MediaPictureTest, ::testing::ValuesIn(PICTURE_CASES));

// Areas that a screen draws over its full-window picture; whatever the picture showed
// there would be hidden, so it must leave them empty.
Area TitleBarsAndStrip()
{
    // title box, bars at y 63 and 104 (8 high), topic strip
    return {0, 0, WINDOW_WIDTH, layout::LOWER_BAR.y + layout::LOWER_BAR.h};
}

Area LiveExample()
{
    return Area::From(layout::EXAMPLE_AREA);
}

Area BackButton()
{
    // "Terug" as the explanation and about screens draw it; measured when the test runs,
    // once SDL_ttf is open.
    const layout::Caption& back = layout::PAGE_BACK;
    TTF_Font* font = TTF_OpenFont(FONT_FILE, back.pointSize);
    int w = 0, h = 0;
    if (font != nullptr) {
        TTF_SizeText(font, back.text, &w, &h);
        TTF_CloseFont(font);
    }
    return {back.x, back.y, w, h};
}

struct CoveredCase {
    const char* file;
    Area (*covered)();
    const char* byWhat;
};

std::ostream& operator<<(std::ostream& out, const CoveredCase& c)
{
    return out << c.file << " under " << c.byWhat;
}

std::vector<CoveredCase> CoveredCases()
{
    std::vector<CoveredCase> cases;
    for (const char* page : {"Media/mg.png", "Media/hk.png", "Media/bin.png", "Media/prms.png",
                             "Media/dstr.png"}) {
        cases.push_back({page, TitleBarsAndStrip, "the title, the bars and the topic strip"});
        cases.push_back({page, LiveExample, "the live example"});
        cases.push_back({page, BackButton, "the \"Terug\" button"});
    }
    cases.push_back({"Media/over.png", BackButton, "the \"Terug\" button"});
    return cases;
}

class MediaCoveredAreaTest : public ::testing::TestWithParam<CoveredCase> {};

TEST_P(MediaCoveredAreaTest, PictureLeavesItEmpty)
{
    const CoveredCase& c = GetParam();
    Area covered = c.covered();
    ASSERT_GT(covered.w, 0) << "no size for the covered area";
    SDL_Surface* picture = LoadRgba(c.file);
    ASSERT_NE(picture, nullptr) << c.file << " does not load";
    EXPECT_EQ(ShowingPixelsIn(picture, 0, 0, covered), 0)
        << c.file << " draws under " << c.byWhat << " at " << covered;
    SDL_FreeSurface(picture);
}

INSTANTIATE_TEST_SUITE_P(FullWindowPictures, MediaCoveredAreaTest, ::testing::ValuesIn(CoveredCases()));

}  // namespace
