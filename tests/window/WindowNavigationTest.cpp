// The screen table, walked in the real window by clicking where each caption is drawn,
// and the window's close request on every screen.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "cTarvoRun.h"

namespace {

void ExpectCleanEnd(cTarvoRun& run)
{
    EXPECT_TRUE(run.Process().ExitedWith(0)) << run.Process().Describe();
    EXPECT_EQ(run.Output(), "");
    EXPECT_EQ(run.Errors(), "");
}

TEST(WindowNavigation, EveryTransitionOfTheScreenTableByClickingItsCaption)
{
    // The walk must take every row of the table, or a transition would go untested.
    std::set<std::pair<ScreenId, ScreenId>> walked;
    const std::vector<ScreenId>& walk = WalkThroughEveryScreen();
    for (size_t i = 1; i < walk.size(); ++i) {
        walked.insert({walk[i - 1], walk[i]});
    }
    for (const Transition& t : ScreenTable()) {
        EXPECT_EQ(walked.count({t.from, t.to}), 1u) << t.from << " -> " << t.to << " is not walked";
    }

    cTarvoRun run({MediaKind::ALL, false});
    ASSERT_TRUE(run.Started()) << run.Problem();
    ASSERT_TRUE(run.WaitForWindow()) << run.Problem();
    ASSERT_TRUE(run.WaitForScreen(walk.front())) << run.Problem();
    for (size_t i = 1; i < walk.size(); ++i) {
        ASSERT_TRUE(run.Follow(walk[i])) << walk[i - 1] << " -> " << walk[i] << ": " << run.Problem();
    }
    // "Sluiten" ends the program as closing the window does.
    ExpectCleanEnd(run);
}

class WindowClose : public ::testing::TestWithParam<ScreenId> {};

TEST_P(WindowClose, CloseRequestEndsTheProgramWithStatusZero)
{
    cTarvoRun run({MediaKind::ALL, false});
    ASSERT_TRUE(run.Started()) << run.Problem();
    ASSERT_TRUE(run.WaitForWindow()) << run.Problem();
    const std::vector<ScreenId> way = WayTo(GetParam());
    ASSERT_FALSE(way.empty());
    ASSERT_TRUE(run.WaitForScreen(way.front())) << run.Problem();
    for (size_t i = 1; i < way.size(); ++i) {
        ASSERT_TRUE(run.Follow(way[i])) << way[i - 1] << " -> " << way[i] << ": " << run.Problem();
    }
    ASSERT_TRUE(run.CloseWindow()) << run.Problem();
    ExpectCleanEnd(run);
}

INSTANTIATE_TEST_SUITE_P(OnEveryScreen, WindowClose,
                         ::testing::Values(ScreenId::INTRO, ScreenId::MENU, ScreenId::PARAMS, ScreenId::MAZE,
                                           ScreenId::HOWTO, ScreenId::ABOUT),
                         [](const auto& info) { return std::string(ScreenName(info.param)); });

}  // namespace
