// The program under valgrind's memcheck, driven in the real window through every screen
// (every explanation topic chosen, an example restarted, a small maze solved on the way)
// and ended by the window's close request: no memory error and no definite or indirect leak. Only what SDL, X and the system libraries keep
// for themselves is suppressed, in tests/window/valgrind.supp.
#include <gtest/gtest.h>

#include "WindowSteps.h"

namespace {

// Chooses every topic on the explanation screen, the route search last, and waits until its
// example has been solved and replaced by a new one.
void ChooseEveryTopic(cTarvoRun& run)
{
    for (int topic = 2; topic <= TOPICS; ++topic) {
        ASSERT_TRUE(run.ClickUntil(run.Reader().TopicCaption(topic),
                                   [&](const cShot& shot) { return run.Reader().TopicPictureShown(shot, topic); },
                                   "the picture of topic " + std::to_string(topic)))
            << run.Problem();
    }
    ASSERT_TRUE(run.WaitUntil([](const cShot& shot) { return shot.Count(EXAMPLE_AREA, ROUTE_PINK) > 0; },
                              "the example's route"))
        << run.Problem();
    ASSERT_TRUE(run.WaitUntil([](const cShot& shot) { return shot.Count(EXAMPLE_AREA, UNVISITED_GREY) > 0; },
                              "a new example"))
        << run.Problem();
}

TEST(WindowValgrind, EveryScreenWithoutMemoryErrorOrLeak)
{
    cTarvoRun run({MediaKind::ALL, true});
    ASSERT_NO_FATAL_FAILURE(OpenMenu(run));
    ASSERT_TRUE(run.Follow(ScreenId::HOWTO)) << run.Problem();
    ChooseEveryTopic(run);
    const ScreenId walk[] = {ScreenId::MENU, ScreenId::ABOUT, ScreenId::MENU, ScreenId::PARAMS, ScreenId::MENU,
                             ScreenId::PARAMS};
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
