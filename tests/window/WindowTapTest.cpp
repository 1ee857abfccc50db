// Taps in the real window: a click whose press and release reach the program together
// (xdotool's click, as a touchpad's tap-to-click sends it) acts exactly once, on a menu
// entry, a check box of the parameter screen, a speed box and "Terug".
#include <gtest/gtest.h>

#include <chrono>

#include "WindowSteps.h"

namespace {

// Long enough for a second, wrong toggle to show.
constexpr std::chrono::milliseconds SETTLE{500};

bool TapCaption(cTarvoRun& run, CaptionId id)
{
    const cCaption& caption = run.Reader().Caption(id);
    return run.Tap(caption.ClickX(), caption.ClickY());
}

// Taps the box and checks that it changed to `wanted` and stays so.
void TapBox(cTarvoRun& run, BoxPlace box, BoxLook wanted)
{
    ASSERT_TRUE(run.Tap(box.x + 10, box.y + 10)) << run.Problem();
    ASSERT_TRUE(run.WaitUntil([&](const cShot& shot) { return cScreenReader::BoxAt(shot, box) == wanted; },
                              "the tapped box to toggle"))
        << run.Problem();
    EXPECT_TRUE(run.HoldsFor([&](const cShot& shot) { return cScreenReader::BoxAt(shot, box) == wanted; },
                             "the tapped box, toggled once", SETTLE))
        << run.Problem();
}

TEST(WindowTap, ActsOnceOnAMenuEntryABoxASpeedBoxAndTerug)
{
    cTarvoRun run({MediaKind::ALL, false});
    ASSERT_NO_FATAL_FAILURE(OpenMenu(run));

    ASSERT_TRUE(TapCaption(run, CaptionId::MENU_PARAMS)) << run.Problem();
    ASSERT_TRUE(run.WaitForScreen(ScreenId::PARAMS)) << run.Problem();
    TapBox(run, SizeBox(1), BoxLook::CHECKED);   // "Klein"
    TapBox(run, TempoBox(1), BoxLook::CHECKED);  // "Langzaam": a step a second
    TapBox(run, SizeBox(1), BoxLook::UNCHECKED);
    TapBox(run, SizeBox(1), BoxLook::CHECKED);

    ASSERT_TRUE(TapCaption(run, CaptionId::GENERATE)) << run.Problem();
    ASSERT_TRUE(run.WaitForScreen(ScreenId::MAZE)) << run.Problem();
    TapBox(run, SpeedBox(1), BoxLook::CHECKED);
    EXPECT_EQ(cScreenReader::BoxAt(run.Shot(), SpeedBox(2)), BoxLook::UNCHECKED);

    ASSERT_TRUE(TapCaption(run, CaptionId::MAZE_BACK)) << run.Problem();
    ASSERT_TRUE(run.WaitForScreen(ScreenId::MENU)) << run.Problem();
    ASSERT_TRUE(run.CloseWindow()) << run.Problem();
    EXPECT_TRUE(run.Process().ExitedWith(0)) << run.Process().Describe();
}

}  // namespace
