// The real window, drawn pass by pass from only what changed, against the program's full
// redraw of the same state: after hovers, box toggles, a solved maze with its route hidden
// and shown, an explanation topic and the about page, the window is hidden and shown again
// (its picture is lost, and the program draws all of it anew); it must show the same.
#include <gtest/gtest.h>

#include <string>

#include "WindowSteps.h"

namespace {

// Whether the two shots agree everywhere outside the hole (the explanation example, which
// keeps moving).
bool SameOutside(const cShot& a, const cShot& b, Area hole)
{
    const Area above = {0, 0, WINDOW_W, hole.y};
    const Area below = {0, hole.y + hole.h, WINDOW_W, WINDOW_H - hole.y - hole.h};
    const Area left = {0, hole.y, hole.x, hole.h};
    const Area right = {hole.x + hole.w, hole.y, WINDOW_W - hole.x - hole.w, hole.h};
    return a.SameIn(b, above) && a.SameIn(b, below) && a.SameIn(b, left) && a.SameIn(b, right);
}

constexpr Area NO_HOLE = {0, 0, 0, 0};

// Hides the window and shows it again, then waits until it shows what it showed before.
void ExpectRedrawnTheSame(cTarvoRun& run, const std::string& where, Area hole = NO_HOLE)
{
    const cShot before = run.Shot();
    ASSERT_FALSE(before.Empty()) << where;
    ASSERT_TRUE(run.Window().Hide()) << where;
    ASSERT_TRUE(run.Window().Show()) << where;
    EXPECT_TRUE(run.WaitUntil([&](const cShot& shot) { return !shot.Empty() && SameOutside(shot, before, hole); },
                              where + ", drawn anew after the window was hidden and shown"))
        << run.Problem();
}

TEST(WindowRedraw, EveryScreenLooksTheSameWhenDrawnAnew)
{
    cTarvoRun run({MediaKind::ALL, false});
    ASSERT_NO_FATAL_FAILURE(OpenMenu(run));
    ASSERT_TRUE(run.Hover(run.Reader().Caption(CaptionId::MENU_ABOUT))) << run.Problem();
    ExpectRedrawnTheSame(run, "the menu with a hovered entry");

    ASSERT_TRUE(run.Follow(ScreenId::PARAMS)) << run.Problem();
    ASSERT_TRUE(run.SetBox(AlgorithmBox(4), BoxLook::CHECKED, CaptionId::PARAMS_BACK)) << run.Problem();
    ASSERT_TRUE(run.SetBox(SizeBox(1), BoxLook::CHECKED, CaptionId::PARAMS_BACK)) << run.Problem();
    ASSERT_TRUE(run.SetBox(TempoBox(3), BoxLook::CHECKED, CaptionId::PARAMS_BACK)) << run.Problem();
    ASSERT_TRUE(run.Hover(run.Reader().Caption(CaptionId::GENERATE))) << run.Problem();
    ExpectRedrawnTheSame(run, "the parameter screen with toggled boxes");

    ASSERT_TRUE(run.Follow(ScreenId::MAZE)) << run.Problem();
    ASSERT_TRUE(run.WaitUntil([&](const cShot& shot) { return run.Reader().CheckMarkShown(shot); },
                              "the solved maze"))
        << run.Problem();
    ExpectRedrawnTheSame(run, "the solved maze");
    ASSERT_TRUE(run.SetBox(ROUTE_BOX, BoxLook::UNCHECKED, CaptionId::MAZE_BACK)) << run.Problem();
    ASSERT_TRUE(run.WaitUntil([](const cShot& shot) { return cScreenReader::RoutePixels(shot) == 0; },
                              "the route hidden"))
        << run.Problem();
    ExpectRedrawnTheSame(run, "the solved maze without its route");
    ASSERT_TRUE(run.SetBox(ROUTE_BOX, BoxLook::CHECKED, CaptionId::MAZE_BACK)) << run.Problem();
    ASSERT_TRUE(run.WaitUntil([](const cShot& shot) { return cScreenReader::RoutePixels(shot) > 0; },
                              "the route shown again"))
        << run.Problem();
    ExpectRedrawnTheSame(run, "the solved maze with its route shown again");

    ASSERT_TRUE(run.Follow(ScreenId::MENU)) << run.Problem();
    ASSERT_TRUE(run.Follow(ScreenId::HOWTO)) << run.Problem();
    ASSERT_TRUE(run.ClickUntil(run.Reader().TopicCaption(3),
                               [&](const cShot& shot) { return run.Reader().TopicPictureShown(shot, 3); },
                               "the picture of topic 3"))
        << run.Problem();
    ExpectRedrawnTheSame(run, "the explanation of topic 3", EXAMPLE_AREA);

    ASSERT_TRUE(run.Follow(ScreenId::MENU)) << run.Problem();
    ASSERT_TRUE(run.Follow(ScreenId::ABOUT)) << run.Problem();
    ASSERT_TRUE(run.Hover(run.Reader().Caption(CaptionId::PAGE_BACK))) << run.Problem();
    ExpectRedrawnTheSame(run, "the about page with a hovered back button");

    ASSERT_TRUE(run.CloseWindow()) << run.Problem();
    EXPECT_TRUE(run.Process().ExitedWith(0)) << run.Process().Describe();
}

}  // namespace
