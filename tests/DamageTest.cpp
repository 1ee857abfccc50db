// The damage list: how rectangles are joined, that a redraw touches only the marked parts
// of the window, and that presents come at most once per display refresh; and what the
// screens do with it: a screen at rest redraws and presents nothing, a change redraws and
// presents only its own place, and an uncovered window is drawn whole again.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LiveMazeSupport.h"
#include "ScreenTestSupport.h"
#include "app/Display.h"
#include "gfx/cButton.h"
#include "gfx/cDamage.h"
#include "screens/gsMenu.h"
#include "screens/gsParams.h"

namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

std::string Describe(const std::vector<SDL_Rect>& list)
{
    std::string text;
    for (const SDL_Rect& r : list) {
        text += "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
                std::to_string(r.h) + ") ";
    }
    return text;
}

struct JoinCase {
    const char* name;
    std::vector<SDL_Rect> added;
    std::vector<SDL_Rect> expected;
};

void PrintTo(const JoinCase& c, std::ostream* out)
{
    *out << c.name;
}

class RectJoining : public testing::TestWithParam<JoinCase> {};

TEST_P(RectJoining, KeepsEveryPixelOnceWithFewPieces)
{
    const JoinCase& c = GetParam();
    std::vector<SDL_Rect> list;
    for (const SDL_Rect& r : c.added) {
        AddToRectList(list, r);
    }
    ASSERT_EQ(list.size(), c.expected.size()) << Describe(list);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_TRUE(SameRect(list[i], c.expected[i])) << Describe(list);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectJoining,
    testing::Values(
        JoinCase{"EmptyIsDropped", {{5, 5, 0, 4}, {5, 5, 4, 0}}, {}},
        JoinCase{"HeldIsDropped", {{0, 0, 20, 20}, {5, 5, 4, 4}}, {{0, 0, 20, 20}}},
        JoinCase{"HolderReplaces", {{5, 5, 4, 4}, {30, 0, 2, 2}, {0, 0, 20, 20}}, {{30, 0, 2, 2}, {0, 0, 20, 20}}},
        JoinCase{"SideBySideInOneRowJoin", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
        JoinCase{"StackedInOneColumnJoin", {{0, 10, 10, 10}, {0, 0, 10, 10}}, {{0, 0, 10, 20}}},
        JoinCase{"OverlapOfDifferentShapesStaysApart", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 10, 10}, {5, 5, 10, 10}}},
        JoinCase{"CornersOnlyTouchingStayApart", {{0, 0, 10, 10}, {10, 10, 10, 10}}, {{0, 0, 10, 10}, {10, 10, 10, 10}}},
        JoinCase{"AJoinThatMakesAnotherJoinGoesOn", {{0, 0, 10, 10}, {20, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 30, 10}}}),
    [](const testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

TEST(RectJoining, ManyScatteredPiecesBecomeTheirBoundingBox)
{
    std::vector<SDL_Rect> list;
    for (int i = 0; i < 70; ++i) {
        AddToRectList(list, MakeRect(20 * i % 400, 30 * (i % 7), 5, 5));
    }
    ASSERT_LE(list.size(), 64u);
    // Every piece still lies inside one of the list's rectangles.
    for (int i = 0; i < 70; ++i) {
        const SDL_Rect piece = MakeRect(20 * i % 400, 30 * (i % 7), 5, 5);
        bool held = false;
        for (const SDL_Rect& r : list) {
            held = held || (r.x <= piece.x && r.y <= piece.y && piece.x + piece.w <= r.x + r.w &&
                            piece.y + piece.h <= r.y + r.h);
        }
        EXPECT_TRUE(held) << "piece " << i << " lost: " << Describe(list);
    }
}

// ---- Rectangles of the window ----------------------------------------------------------

// The damage list, the browser's canvas updates and the screens' descriptions all clip to
// the window with one helper; a rectangle wholly outside keeps its place on the nearest edge
// with no width or height, and the damage list drops it.
TEST(WindowRect, InWindowKeepsThePartInside)
{
    struct Case {
        SDL_Rect rect, expected;
    };
    const Case cases[] = {
        {{10, 20, 30, 40}, {10, 20, 30, 40}},
        {{-5, -10, 20, 30}, {0, 0, 15, 20}},
        {{490, 540, 20, 20}, {490, 540, 10, 10}},
        {{-10, -10, 600, 600}, {0, 0, WINDOW_WIDTH, WINDOW_HEIGHT}},
        {{600, 10, 20, 20}, {WINDOW_WIDTH, 10, 0, 20}},
        {{10, -50, 20, 20}, {10, 0, 20, 0}},
    };
    for (const Case& c : cases) {
        const SDL_Rect clipped = InWindow(c.rect);
        EXPECT_TRUE(SameRect(clipped, c.expected)) << Describe({c.rect}) << "gives " << Describe({clipped});
        gDamage.Reset();
        gDamage.Add(c.rect);
        EXPECT_EQ(gDamage.RedrawPending(), c.expected.w > 0 && c.expected.h > 0) << Describe({c.rect});
    }
    gDamage.Reset();
}

TEST(WindowRect, RectUnionHoldsBothAndAnEmptyOneHoldsNothing)
{
    struct Case {
        SDL_Rect a, b, expected;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {20, 30, 5, 5}, {0, 0, 25, 35}},
        {{20, 30, 5, 5}, {0, 0, 10, 10}, {0, 0, 25, 35}},
        {{5, 5, 20, 20}, {10, 10, 5, 5}, {5, 5, 20, 20}},
        {{0, 0, 0, 0}, {20, 30, 5, 5}, {20, 30, 5, 5}},
        {{300, 300, 10, 0}, {20, 30, 5, 5}, {20, 30, 5, 5}},
        {{20, 30, 5, 5}, {0, 0, 0, 9}, {20, 30, 5, 5}},
    };
    for (const Case& c : cases) {
        const SDL_Rect joined = RectUnion(c.a, c.b);
        EXPECT_TRUE(SameRect(joined, c.expected)) << Describe({c.a, c.b}) << "gives " << Describe({joined});
    }
}

// ---- The window's list ---------------------------------------------------------------

class DamageList : public testing::Test {
protected:
    void SetUp() override
    {
        gDamage.Reset();
        FillSurface(gScreen, BLACK);
    }
    void TearDown() override { gDamage.Reset(); }
};

TEST_F(DamageList, RedrawFillsOnlyTheMarkedPartsWhiteAndDrawsTheSceneClippedToThem)
{
    gDamage.Add(MakeRect(10, 10, 20, 20));
    gDamage.Add(MakeRect(490, 540, 50, 50));  // reaches past the window's corner
    int scenes = 0;
    gDamage.Redraw([&] {
        ++scenes;
        FillRect(gScreen, MakeRect(0, 0, WINDOW_WIDTH, 15), 255, 0, 0);  // a scene item across the top
    });
    EXPECT_EQ(scenes, 2);
    EXPECT_EQ(CountPixels(gScreen, MakeRect(10, 10, 20, 5), Rgb{255, 0, 0}), 100);
    EXPECT_EQ(CountPixels(gScreen, MakeRect(10, 15, 20, 15), WHITE), 300);
    EXPECT_EQ(CountPixels(gScreen, MakeRect(490, 540, 10, 10), WHITE), 100);
    EXPECT_EQ(CountPixels(gScreen, MakeRect(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT), BLACK),
              WINDOW_WIDTH * WINDOW_HEIGHT - 400 - 100);
    // The window is no longer clipped afterwards, and nothing is left to redraw.
    EXPECT_EQ(gScreen->clip_rect.w, WINDOW_WIDTH);
    EXPECT_EQ(gScreen->clip_rect.h, WINDOW_HEIGHT);
    EXPECT_FALSE(gDamage.RedrawPending());
}

TEST_F(DamageList, PresentsAtMostOncePerRefreshAndHeldBackChangesGoOutTogether)
{
    const auto redraw = [] { gDamage.Redraw([] {}); };
    EXPECT_EQ(gDamage.TimeUntilPresent(1000), NOTHING_DUE);
    EXPECT_FALSE(gDamage.Present(1000));  // nothing drawn, nothing presented

    gDamage.Add(MakeRect(0, 0, 10, 10));
    redraw();
    EXPECT_TRUE(gDamage.Present(1000));  // the first present is not held back
    ASSERT_EQ(gDamage.LastPresented().size(), 1u);

    gDamage.Add(MakeRect(100, 0, 10, 10));
    redraw();
    EXPECT_EQ(gDamage.TimeUntilPresent(1005), PRESENT_INTERVAL_MS - 5);
    EXPECT_FALSE(gDamage.Present(1005));
    gDamage.Add(MakeRect(200, 0, 10, 10));
    redraw();
    EXPECT_FALSE(gDamage.Present(1000 + PRESENT_INTERVAL_MS - 1));
    EXPECT_EQ(gDamage.TimeUntilPresent(1000 + PRESENT_INTERVAL_MS), 0u);
    EXPECT_TRUE(gDamage.Present(1000 + PRESENT_INTERVAL_MS));
    EXPECT_EQ(Describe(gDamage.LastPresented()), "(100,0 10x10) (200,0 10x10) ");
    EXPECT_EQ(gDamage.TimeUntilPresent(1000 + PRESENT_INTERVAL_MS), NOTHING_DUE);
}

TEST_F(DamageList, APresentIsDueAlsoAcrossTheClocksWrap)
{
    gDamage.Add(MakeRect(0, 0, 10, 10));
    gDamage.Redraw([] {});
    ASSERT_TRUE(gDamage.Present(0xFFFFFFF0u));
    gDamage.Add(MakeRect(0, 0, 10, 10));
    gDamage.Redraw([] {});
    EXPECT_EQ(gDamage.TimeUntilPresent(0xFFFFFFF8u), 8u);
    EXPECT_EQ(gDamage.TimeUntilPresent(0u), 0u);  // 16 ms after, past the wrap
}

// ---- Screens ------------------------------------------------------------------------

class ScreenDamage : public testing::Test {
protected:
    void SetUp() override { gDamage.Reset(); }
    void TearDown() override { gDamage.Reset(); }
    // A pass: the snapshot, Logic, Render, with the clock moved on past the present interval.
    void Pass(cGameState& screen, int x, int y, Uint8 buttons)
    {
        clock.Advance(PRESENT_INTERVAL_MS);
        RunLogic(screen, x, y, buttons);
        screen.Render();
    }

    cFakeClock clock{5000};
    cManagerGuard guard{GS_MENU};
};

TEST_F(ScreenDamage, AScreenAtRestRedrawsAndPresentsNothing)
{
    gsMenu menu;
    Pass(menu, 10, 10, 0);
    ASSERT_EQ(Describe(gDamage.LastPresented()), "(0,0 500x550) ");  // the first pass draws all
    PutPixel(gScreen, 250, 100, MapRgb(gScreen, {1, 2, 3}));  // no pass draws over this pixel again
    for (int pass = 0; pass < 5; ++pass) {
        Pass(menu, 10 + pass, 10, 0);
        EXPECT_EQ(gDamage.TimeUntilPresent(clock.Now()), NOTHING_DUE);
    }
    EXPECT_EQ(PixelRgb(gScreen, 250, 100), (Rgb{1, 2, 3}));
}

TEST_F(ScreenDamage, AHoverRedrawsAndPresentsOnlyThatButton)
{
    gsMenu menu;
    Pass(menu, 10, 10, 0);
    const SDL_Rect sluiten = cButton("Sluiten", 0, 492, true, gFont60).GetRect();
    const Point inside = VisibleCentre(sluiten);
    Pass(menu, inside.x, inside.y, 0);
    EXPECT_EQ(Describe(gDamage.LastPresented()), Describe({sluiten}));
    Pass(menu, 10, 10, 0);  // and back to its normal look
    EXPECT_EQ(Describe(gDamage.LastPresented()), Describe({sluiten}));
}

TEST_F(ScreenDamage, AToggledBoxRedrawsOnlyThatBox)
{
    gsParams params;
    Pass(params, 10, 10, 0);
    Pass(params, 190, 168, SDL_BUTTON(SDL_BUTTON_LEFT));  // "Klein": checks it, unchecks "Groot"
    EXPECT_EQ(Describe(gDamage.LastPresented()), "(180,158 20x20) (180,258 20x20) ");
}

class WindowBack : public ScreenDamage, public testing::WithParamInterface<SDL_Event> {};

TEST_P(WindowBack, IsDrawnWholeAgain)
{
    gsMenu menu;
    Pass(menu, 10, 10, 0);
    FillSurface(gScreen, BLACK);  // what a covered window's picture is worth
    DrainEvents();
    SDL_Event event = GetParam();
    ASSERT_EQ(SDL_PushEvent(&event), 0);
    clock.Advance(PRESENT_INTERVAL_MS);
    menu.HandleEvents();
    menu.mouseX = 10;
    menu.mouseY = 10;
    menu.mouseButtons = 0;
    menu.Logic();
    menu.Render();
    EXPECT_EQ(Describe(gDamage.LastPresented()), "(0,0 500x550) ");
    // Corners where the menu draws nothing are white again.
    EXPECT_EQ(PixelRgb(gScreen, 2, 2), WHITE);
    EXPECT_EQ(PixelRgb(gScreen, WINDOW_WIDTH - 2, WINDOW_HEIGHT - 2), WHITE);
}

SDL_Event Exposed()
{
    SDL_Event event = {};
    event.type = SDL_VIDEOEXPOSE;
    return event;
}

SDL_Event Restored()
{
    SDL_Event event = {};
    event.type = SDL_ACTIVEEVENT;
    event.active.gain = 1;
    event.active.state = SDL_APPACTIVE;
    return event;
}

INSTANTIATE_TEST_SUITE_P(Events, WindowBack, testing::Values(Exposed(), Restored()),
                         [](const testing::TestParamInfo<SDL_Event>& info) {
                             return std::string(info.param.type == SDL_VIDEOEXPOSE ? "Uncovered" : "Restored");
                         });

TEST_F(ScreenDamage, FocusComingAndGoingRedrawsNothing)
{
    gsMenu menu;
    Pass(menu, 10, 10, 0);
    DrainEvents();
    SDL_Event focus = Restored();
    focus.active.state = SDL_APPINPUTFOCUS | SDL_APPMOUSEFOCUS;
    ASSERT_EQ(SDL_PushEvent(&focus), 0);
    PutPixel(gScreen, 2, 2, MapRgb(gScreen, {1, 2, 3}));
    menu.HandleEvents();
    menu.Render();
    EXPECT_EQ(PixelRgb(gScreen, 2, 2), (Rgb{1, 2, 3}));
}

}  // namespace
