// The main menu: which entry requests which screen, and what Render puts on the window,
// with and without the header picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ScreenTestSupport.h"
#include "app/Display.h"
#include "gfx/cButton.h"
#include "screens/gsMenu.h"

namespace {

constexpr Rgb HEADER_COLOUR = {10, 200, 30};

struct Entry {
    const char* caption;
    int state;
};
// The menu's entries in order; their captions sit where layout::MENU_ENTRIES puts them.
const Entry ENTRIES[] = {
    {"Genereer doolhof", GS_PARAMS},
    {"Algoritme uitleg", GS_HOWTO},
    {"Over Tarvo", GS_ABOUT},
    {"Sluiten", GS_EXIT},
};
// The loops below index ENTRIES with this count, so that table needs a row for each caption in the
// layout, in the same order.
constexpr int ENTRY_COUNT = layout::MENU_ENTRY_COUNT;

SDL_Rect EntryRect(int index)
{
    return CaptionRect(layout::MENU_ENTRIES[index]);
}

// The rows of an entry that no neighbouring entry's caption box reaches (captions of a
// large font overlap their neighbours), clipped to the window.
SDL_Rect OwnBand(int index)
{
    // Example: if the entry above starts at y 300 and is 40 high, it fills rows 300 to 339 and the
    // band starts no higher than 341. Close neighbours can leave a height of zero or less, so a
    // caller that needs a point in the band checks the height first.
    SDL_Rect r = EntryRect(index);
    int top = r.y;
    int bottom = std::min(r.y + r.h, WINDOW_HEIGHT);
    if (index > 0) {
        SDL_Rect above = EntryRect(index - 1);
        top = std::max(top, above.y + above.h + 1);
    }
    if (index < ENTRY_COUNT - 1) {
        // The explicit int is needed because SDL_Rect holds y in a narrower type, and std::min
        // cannot deduce one type from two.
        bottom = std::min<int>(bottom, EntryRect(index + 1).y);
    }
    return MakeRect(r.x, top, r.w, bottom - top);
}

class MenuScreen : public ::testing::TestWithParam<bool> {
protected:
    MenuScreen()
    {
        // The picture is written before the menu is built, so it is there even for a load in the
        // constructor.
        if (HeaderPresent()) {
            workDir.WritePicture("header.png", 40, 30, HEADER_COLOUR);
        }
        menu = std::make_unique<gsMenu>();
    }

    static bool HeaderPresent() { return GetParam(); }

    // Members are destroyed in reverse order: the menu goes first, while the manager and the work
    // directory still exist.
    cTempWorkDir workDir;
    cManagerGuard guard{GS_MENU};
    std::unique_ptr<gsMenu> menu;
};

TEST_P(MenuScreen, PressedEntryRequestsItsScreen)
{
    for (int i = 0; i < ENTRY_COUNT; ++i) {
        SDL_Rect own = OwnBand(i);
        ASSERT_GT(own.h, 0) << ENTRIES[i].caption;
        Point p = VisibleCentre(own);

        RunLogic(*menu, p.x, p.y, 0);
        EXPECT_EQ(guard.Manager().GetNextState(), GS_NONE) << "hovering " << ENTRIES[i].caption;

        RunLogic(*menu, p.x, p.y, LEFT);
        EXPECT_EQ(guard.Manager().GetNextState(), ENTRIES[i].state) << ENTRIES[i].caption;
        // Carrying out the request clears it for the next entry's hover check. The exit request
        // stays pending, which works only because that entry is last.
        if (ENTRIES[i].state != GS_EXIT) {
            guard.Manager().ChangeState();
            EXPECT_EQ(guard.Manager().GetState(), ENTRIES[i].state);
        }
    }
}

TEST_P(MenuScreen, PressOutsideTheEntriesRequestsNothing)
{
    const Point points[] = {{471, 330}, {100, 100}, {20, 20}};
    for (const Point& p : points) {
        RunLogic(*menu, p.x, p.y, LEFT);
        EXPECT_EQ(guard.Manager().GetNextState(), GS_NONE) << p.x << ", " << p.y;
    }
}

TEST_P(MenuScreen, RenderDrawsHeaderAndEntriesThirdEntryOnlyWithHeader)
{
    menu->Render();

    Rgb headerCorner = HeaderPresent() ? HEADER_COLOUR : WHITE;
    const layout::Spot h = layout::HEADER_PICTURE;  // the test's header is 40 by 30
    EXPECT_EQ(PixelRgb(gScreen, h.x, h.y), headerCorner);
    // A 40 by 30 picture ends at offset (39, 29), so offsets 40 and 30 are the first outside it.
    EXPECT_EQ(PixelRgb(gScreen, h.x + 39, h.y + 29), headerCorner);
    EXPECT_EQ(PixelRgb(gScreen, h.x - 1, h.y), WHITE);
    EXPECT_EQ(PixelRgb(gScreen, h.x, h.y - 1), WHITE);
    EXPECT_EQ(PixelRgb(gScreen, h.x + 40, h.y + 29), WHITE);
    EXPECT_EQ(PixelRgb(gScreen, h.x + 39, h.y + 30), WHITE);
    EXPECT_EQ(PixelRgb(gScreen, 480, 100), WHITE);

    for (int i = 0; i < ENTRY_COUNT; ++i) {
        int black = CountPixels(gScreen, OwnBand(i), BLACK);
        // Entry 2 is drawn only with the header, yet the press test expects it to answer in both
        // runs.
        bool drawn = i != 2 || HeaderPresent();
        if (drawn) {
            EXPECT_GT(black, 0) << ENTRIES[i].caption;
        } else {
            // Counting every pixel that is not white also catches the grey edges of smoothed text,
            // which a count of black would miss.
            EXPECT_EQ(CountPixelsWhere(gScreen, OwnBand(i), [](Rgb c) { return !(c == WHITE); }), 0)
                << ENTRIES[i].caption << " is hidden without the header";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Header, MenuScreen, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Present" : "Missing"; });

}  // namespace
