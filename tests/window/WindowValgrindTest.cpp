// The program under valgrind's memcheck, driven in the real window through every screen
// (a small maze solved on the way) and ended by the window's close request: no memory
// error and no definite or indirect leak. Only what SDL, X and the system libraries keep
// for themselves is suppressed, in tests/window/valgrind.supp.
#include <gtest/gtest.h>

#include "cTarvoRun.h"

namespace {

TEST(WindowValgrind, EveryScreenWithoutMemoryErrorOrLeak)
{
    cTarvoRun run({MediaKind::ALL, true});
    ASSERT_TRUE(run.Started()) << run.Problem();
    ASSERT_TRUE(run.WaitForWindow()) << run.Problem();
    ASSERT_TRUE(run.WaitForScreen(ScreenId::INTRO)) << run.Problem();
    const ScreenId walk[] = {ScreenId::MENU, ScreenId::HOWTO, ScreenId::MENU, ScreenId::ABOUT,
                           ScreenId::MENU, ScreenId::PARAMS, ScreenId::MENU, ScreenId::PARAMS};
    for (ScreenId next : walk) {
        ASSERT_TRUE(run.Follow(next)) << run.Problem();
    }
    // A small maze at full speed runs through generation, search and route in a few
    // hundred frames, even at valgrind's pace.
    ASSERT_TRUE(run.SetBox(SizeBox(1), BoxLook::CHECKED, CaptionId::PARAMS_BACK)) << run.Problem();
    ASSERT_TRUE(run.SetBox(TempoBox(3), BoxLook::CHECKED, CaptionId::PARAMS_BACK)) << run.Problem();
    ASSERT_TRUE(run.Follow(ScreenId::MAZE)) << run.Problem();
    ASSERT_TRUE(run.WaitUntil([](const cShot& shot) { return cScreenReader::RoutePixels(shot) > 0; },
                              "the solved maze's route"))
        << run.Problem();
    ASSERT_TRUE(run.Follow(ScreenId::MENU)) << run.Problem();
    ASSERT_TRUE(run.CloseWindow()) << run.Problem();

    const std::string log = run.ValgrindLog();
    EXPECT_TRUE(run.Process().ExitedWith(0)) << run.Process().Describe() << "\n" << log;
    EXPECT_NE(log.find("ERROR SUMMARY: 0 errors"), std::string::npos) << log;
    EXPECT_EQ(run.Output(), "");
    EXPECT_EQ(run.Errors(), "");
}

}  // namespace
