// Every caption of every screen, rendered with the program's own font at the size its
// screen uses, must fit its place: inside the window, clear of the widgets and bars
// drawn after it (its ink), and not covering what is drawn before it (its opaque box).
#include <algorithm>
#include <map>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "SDL.h"
#include "SDL_ttf.h"
#include "app/Display.h"
#include "screens/ScreenLayout.h"

namespace {

struct Box {
    int x, y, w, h;
    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
    bool Contains(const Box& o) const
    {
        return o.x >= x && o.y >= y && o.Right() <= Right() && o.Bottom() <= Bottom();
    }
    bool Overlaps(const Box& o) const
    {
        return o.x < Right() && x < o.Right() && o.y < Bottom() && y < o.Bottom();
    }
};

std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "(" << b.x << ", " << b.y << ", " << b.w << " x " << b.h << ")";
}

// What must hold between the caption and the place.
enum eRelation {
    BOX_INSIDE,  // the whole opaque box (and so the button's press area) lies in the place
    INK_INSIDE,  // every drawn pixel of the text lies in the place
    INK_CLEAR,   // no drawn pixel of the text lies in the place
};

// The captions' places come from the screens' layout, where ScreenLayoutTest finds them
// drawn; the places they must keep to are judged here.
struct FitCase {
    const char* screen;
    layout::Caption caption;
    eRelation relation;
    Box place;
    const char* reason;
};

std::ostream& operator<<(std::ostream& out, const FitCase& c)
{
    return out << c.screen << " \"" << c.caption.text << "\" " << c.caption.pointSize << "pt";
}

const FitCase FIT_CASES[] = {
    // Intro screen: the start button across the top, the live maze drawn over it from y 50.
    {"intro", layout::START, INK_INSIDE, {0, 0, 500, 50},
     "the caption stays whole and readable: inside the window and above the maze drawn over it from y 50"},
    {"intro", layout::START, BOX_INSIDE, {0, -5, 500, 555},
     "the button ends inside the window's width"},

    // Main menu: entries right-aligned to x 470, 64 pixels apart; the press area includes
    // its far edge, so a box may be at most 63 high to keep two entries from both reacting.
    {"menu", layout::MENU_ENTRIES[0], BOX_INSIDE, {0, 300, 500, 63},
     "does not reach the next entry at y 364, nor left out of the window"},
    {"menu", layout::MENU_ENTRIES[1], BOX_INSIDE, {0, 364, 500, 63},
     "does not reach the next entry at y 428"},
    {"menu", layout::MENU_ENTRIES[2], BOX_INSIDE, {0, 428, 500, 63},
     "does not reach the next entry at y 492"},
    {"menu", layout::MENU_ENTRIES[3], BOX_INSIDE, {0, 492, 500, 58},
     "the last entry ends inside the window's height of 550"},

    // Parameter screen: the labels are drawn last, right-aligned, so each opaque box must
    // stay in its own row: above the next label of its column, off the check boxes and
    // buttons drawn before it. The left column ends at x 160, its boxes are at x 180 to 199,
    // so the right column's labels must start at x 200 or later.
    {"parameters", layout::PARAMS_TITLE, BOX_INSIDE, {0, 10, 485, 80},
     "title: inside the window and above the column headings at y 90"},
    {"parameters", layout::ALGORITHM_HEADING, BOX_INSIDE, {200, 90, 220, 60},
     "heading: right of the size boxes (x 180 to 199) and above \"Muurgroei\" at y 150"},
    {"parameters", layout::PARAMS_LABELS[2], BOX_INSIDE, {200, 150, 220, 52},
     "right of the size boxes and above \"Hunt & Kill\" at y 202"},
    {"parameters", layout::PARAMS_LABELS[3], BOX_INSIDE, {200, 202, 220, 48},
     "right of the size boxes and above \"Binair\" at y 250"},
    {"parameters", layout::PARAMS_LABELS[4], BOX_INSIDE, {200, 250, 220, 50},
     "right of the size boxes and above \"Prim's\" at y 300"},
    {"parameters", layout::PARAMS_LABELS[5], BOX_INSIDE, {200, 300, 220, 85},
     "right of the size boxes and above the instructions picture at y 385"},
    {"parameters", layout::SIZE_AND_TEMPO_LABELS[0], BOX_INSIDE, {0, 90, 160, 60},
     "heading: inside the window and above \"Klein\" at y 150"},
    {"parameters", layout::SIZE_AND_TEMPO_LABELS[1], BOX_INSIDE, {0, 150, 160, 51},
     "above \"Normaal\" at y 201"},
    {"parameters", layout::SIZE_AND_TEMPO_LABELS[2], BOX_INSIDE, {0, 201, 160, 50},
     "above \"Groot\" at y 251"},
    {"parameters", layout::SIZE_AND_TEMPO_LABELS[3], BOX_INSIDE, {0, 251, 160, 44},
     "above the heading \"Tempo\" at y 295"},
    {"parameters", layout::SIZE_AND_TEMPO_LABELS[4], BOX_INSIDE, {0, 295, 160, 60},
     "heading: inside the window and above \"Langzaam\" at y 355"},
    {"parameters", layout::SIZE_AND_TEMPO_LABELS[5], BOX_INSIDE, {0, 355, 160, 50},
     "inside the window and above \"Normaal\" at y 405"},
    {"parameters", layout::SIZE_AND_TEMPO_LABELS[6], BOX_INSIDE, {0, 405, 160, 50},
     "above \"Snel\" at y 455"},
    {"parameters", layout::SIZE_AND_TEMPO_LABELS[7], BOX_INSIDE, {0, 455, 160, 45},
     "does not cover the \"Terug\" button at y 500, drawn before it"},
    {"parameters", layout::PARAMS_BACK, BOX_INSIDE, {0, 500, 354, 50},
     "inside the window and clear of \"Genereer\" at x 355"},
    {"parameters", layout::GENERATE, BOX_INSIDE, {355, 500, 145, 50},
     "inside the window"},

    // Maze screen: labels first ("Snelheid", "Pauze", "Snel", "Pad"), then "Terug", the
    // speed boxes (260 + 21k, 25) and the route box (159, 25), the maze from y 50 and the
    // status indicator (108 to 133, 13 to 37) last.
    {"maze", layout::MAZE_BACK, BOX_INSIDE, {0, 0, 108, 50},
     "the button ends before the status indicator at x 108 and above the maze at y 50"},
    {"maze", layout::ROUTE_LABEL, INK_CLEAR, {159, 25, 20, 20},
     "the route box is drawn over the label"},
    {"maze", layout::ROUTE_LABEL, BOX_INSIDE, {134, 0, 66, 50},
     "drawn after \"Pauze\", its box stops before x 200, and it stays off the indicator"},
    {"maze", layout::PAUSE_LABEL, INK_INSIDE, {180, 0, 80, 50},
     "ends before the first speed box at x 260 and stays above the maze at y 50"},
    {"maze", layout::SPEED_LABEL, INK_CLEAR, {260, 25, 188, 20},
     "stays above the speed boxes, drawn over it from y 25"},
    {"maze", layout::SPEED_LABEL, INK_INSIDE, {310, 0, 140, 50},
     "ends before \"Snel\" at x 450, whose box is drawn after it"},
    {"maze", layout::FAST_LABEL, BOX_INSIDE, {448, 0, 52, 50},
     "between the last speed box (ending at x 448) and the window's edge, above the maze"},

    // Explanation screen: title box over the picture, then the bars at y 63 and y 104 over
    // everything; the topic buttons each end before the next begins (press areas include
    // their far edge).
    {"explanation", layout::HOWTO_TITLE, INK_INSIDE, {10, 0, 490, 63},
     "inside the window and above the upper bar at y 63"},
    {"explanation", layout::HOWTO_TITLE, BOX_INSIDE, {0, 0, 500, 74},
     "drawn after the topic buttons, its box must not cover them at y 74"},
    {"explanation", layout::TOPICS[0], BOX_INSIDE, {10, 71, 134, 33},
     "ends before \"Hunt&Kill\" at x 145, between the bars"},
    {"explanation", layout::TOPICS[1], BOX_INSIDE, {145, 71, 101, 33},
     "ends before \"Binair\" at x 247, between the bars"},
    {"explanation", layout::TOPICS[2], BOX_INSIDE, {247, 71, 67, 33},
     "ends before \"Prim's\" at x 315, between the bars"},
    {"explanation", layout::TOPICS[3], BOX_INSIDE, {315, 71, 74, 33},
     "ends before \"Dijkstra's\" at x 390, between the bars"},
    {"explanation", layout::TOPICS[4], BOX_INSIDE, {390, 71, 110, 33},
     "inside the window, between the bars"},
    {"explanation and about", layout::PAGE_BACK, BOX_INSIDE, {0, 508, 500, 42},
     "inside the window's height of 550"},
};

class FontFitTest : public ::testing::TestWithParam<FitCase> {
protected:
    static void TearDownTestSuite()
    {
        for (auto& entry : fonts) {
            TTF_CloseFont(entry.second);
        }
        fonts.clear();
    }

    static TTF_Font* Font(int pointSize)
    {
        auto found = fonts.find(pointSize);
        if (found != fonts.end()) {
            return found->second;
        }
        TTF_Font* font = TTF_OpenFont(FONT_FILE, pointSize);
        if (font != nullptr) {
            fonts[pointSize] = font;
        }
        return font;
    }

    static std::map<int, TTF_Font*> fonts;
};

std::map<int, TTF_Font*> FontFitTest::fonts;

// The caption exactly as the screens make it: black on an opaque white box.
SDL_Surface* RenderCaption(TTF_Font* font, const char* text)
{
    return TTF_RenderText_Shaded(font, text, gTextColor, gBackColor);
}

// Bounds of the drawn pixels of a rendered caption, relative to its box. The shaded
// surface is 8-bit with the background at palette index 0.
Box InkBounds(SDL_Surface* caption)
{
    int left = caption->w, top = caption->h, right = 0, bottom = 0;
    SDL_LockSurface(caption);
    for (int y = 0; y < caption->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(caption->pixels) + y * caption->pitch;
        for (int x = 0; x < caption->w; ++x) {
            if (row[x] != 0) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    SDL_UnlockSurface(caption);
    return {left, top, right - left, bottom - top};
}

TEST_P(FontFitTest, CaptionFitsItsPlace)
{
    const FitCase& c = GetParam();
    TTF_Font* font = Font(c.caption.pointSize);
    ASSERT_NE(font, nullptr) << FONT_FILE << " does not open at " << c.caption.pointSize << " points";
    SDL_Surface* caption = RenderCaption(font, c.caption.text);
    ASSERT_NE(caption, nullptr);
    ASSERT_EQ(caption->format->BytesPerPixel, 1);

    int left = c.caption.rightAligned ? c.caption.x - caption->w : c.caption.x;
    Box box = {left, c.caption.y, caption->w, caption->h};
    Box inkInCaption = InkBounds(caption);
    Box ink = {box.x + inkInCaption.x, box.y + inkInCaption.y, inkInCaption.w, inkInCaption.h};
    SDL_FreeSurface(caption);
    ASSERT_GT(ink.w, 0) << "nothing drawn";

    switch (c.relation) {
    case BOX_INSIDE:
        EXPECT_TRUE(c.place.Contains(box)) << "box " << box << " not inside " << c.place << ": " << c.reason;
        break;
    case INK_INSIDE:
        EXPECT_TRUE(c.place.Contains(ink)) << "ink " << ink << " not inside " << c.place << ": " << c.reason;
        break;
    case INK_CLEAR:
        EXPECT_FALSE(c.place.Overlaps(ink)) << "ink " << ink << " reaches into " << c.place << ": " << c.reason;
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, FontFitTest, ::testing::ValuesIn(FIT_CASES));

// The captions are big on purpose: the largest screen text must not shrink to a scrawl.
TEST(FontReadability, SmallestCaptionStaysReadable)
{
    TTF_Font* font = TTF_OpenFont(FONT_FILE, 40);
    ASSERT_NE(font, nullptr);
    SDL_Surface* caption = RenderCaption(font, "Pauze");
    ASSERT_NE(caption, nullptr);
    Box ink = InkBounds(caption);
    SDL_FreeSurface(caption);
    TTF_CloseFont(font);
    // A capital at the smallest size the screens use is at least 12 pixels tall.
    EXPECT_GE(ink.h, 12);
}

}  // namespace
