// Without any of its pictures the program still runs through every screen: where a
// picture would be there is white, and "Over Tarvo", drawn only with the menu's header,
// still leads to the about screen when clicked where it would be.
#include <gtest/gtest.h>

#include "cTarvoRun.h"

namespace {

TEST(WindowMissingPictures, RunsThroughEveryScreenWithOnlyTheFont)
{
    cTarvoRun run({MediaKind::FONT_ONLY, false});
    ASSERT_TRUE(run.Started()) << run.Problem();
    ASSERT_FALSE(run.Reader().HasHeaderPicture());
    ASSERT_TRUE(run.WaitForWindow()) << run.Problem();
    const std::vector<ScreenId>& walk = WalkThroughEveryScreen();
    ASSERT_TRUE(run.WaitForScreen(walk.front())) << run.Problem();
    for (size_t i = 1; i < walk.size(); ++i) {
        if (walk[i - 1] == ScreenId::MENU) {
            // The screen reader knows the menu only with "Over Tarvo" left out.
            EXPECT_TRUE(run.Reader().Caption(CaptionId::MENU_ABOUT).BlankIn(run.Shot()));
        }
        ASSERT_TRUE(run.Follow(walk[i])) << walk[i - 1] << " -> " << walk[i] << ": " << run.Problem();
    }
    EXPECT_TRUE(run.Process().ExitedWith(0)) << run.Process().Describe();
    EXPECT_EQ(run.Output(), "");
    EXPECT_EQ(run.Errors(), "");
}

}  // namespace
