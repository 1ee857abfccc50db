// The intro screen: the start button leads to the menu, the demonstration is a Prim's
// maze of 25 cells run at speed 7 until it shows its route, and Render draws the maze
// over the lower part of the button.
#include <gtest/gtest.h>

#include <vector>

#include "LiveMazeSupport.h"
#include "ScreenTestSupport.h"
#include "app/Display.h"
#include "gfx/cButton.h"
#include "maze/cPrims.h"
#include "app/cStateManager.h"
#include "screens/gsIntro.h"

namespace {


SDL_Rect StartRect()
{
    return CaptionRect(layout::START);
}

// A point on the button inside the window and above the maze.
Point StartPoint()
{
    SDL_Rect r = StartRect();
    return {r.x + 20, 20};
}

class IntroScreen : public ::testing::Test {
protected:
    cTempWorkDir workDir;
    cFakeClock clock{1000};
    cManagerGuard guard{GS_INTRO};
    gsIntro intro;
};

TEST_F(IntroScreen, BuildsAPrimsDemonstrationOfTwentyFiveCells)
{
    EXPECT_EQ(GeneratorName(intro.GetExample()), "prims");
    EXPECT_EQ(intro.GetExample().GetGrid().Size(), 25);
    EXPECT_EQ(intro.GetExample().GetPhase(), MAZE_GENERATING);
}

TEST_F(IntroScreen, StartButtonRequestsTheMenuOnlyWhilePressed)
{
    Point start = StartPoint();
    ExpectRequests(intro, guard, {
        {start.x, start.y, 0, GS_NONE},      // hovering
        {250, 300, LEFT, GS_NONE},           // pressing on the maze, below the caption box
        {start.x, start.y, LEFT, GS_MENU},
    });
}

TEST_F(IntroScreen, PressOnTheCaptionBoxUnderTheMazeStillCounts)
{
    SDL_Rect r = StartRect();
    if (r.y + r.h <= 51) {
        GTEST_SKIP() << "this font's caption box ends above the maze";
    }
    RunLogic(intro, r.x + 20, 51, LEFT);
    EXPECT_EQ(guard.Manager().GetNextState(), GS_MENU);
}

TEST_F(IntroScreen, DemonstrationStepsAtSpeedSevenAndStopsOnTheSolvedRoute)
{
    // Prim's visits one cell per step; the start cell is visited from the beginning.
    const cGrid& grid = intro.GetExample().GetGrid();
    ASSERT_EQ(CountVisited(grid), 1);
    RunLogic(intro, 250, 300, 0);
    EXPECT_EQ(CountVisited(grid), 2) << "first step as soon as the clock is past 81 ms";
    clock.Advance(80);
    RunLogic(intro, 250, 300, 0);
    EXPECT_EQ(CountVisited(grid), 2) << "80 ms is too early at speed 7";
    clock.Advance(1);
    RunLogic(intro, 250, 300, 0);
    EXPECT_EQ(CountVisited(grid), 3) << "81 ms after the last step";

    ASSERT_TRUE(RunUntilPhase(intro.GetExample(), MAZE_SOLVED, 20000, [&] {
        clock.Advance(81);
        RunLogic(intro, 250, 300, 0);
    }));

    // It stays on the solved maze with its route shown; nothing restarts it.
    for (int i = 0; i < 100; ++i) {
        clock.Advance(1000);
        RunLogic(intro, 250, 300, 0);
    }
    EXPECT_EQ(intro.GetExample().GetPhase(), MAZE_SOLVED);
    EXPECT_EQ(CountReached(grid), static_cast<int>(intro.GetExample().GetRoute().size()));
    EXPECT_EQ(CountVisited(grid), 25 * 25);
}

TEST(IntroScreenAlone, NeedsNoStateManagerToBeBuiltAndDrawn)
{
    cTempWorkDir workDir;
    ASSERT_EQ(gStateManager, nullptr);
    gsIntro intro;
    intro.Render();
    EXPECT_EQ(PixelRgb(gScreen, 0, 50), BLACK);
}

TEST_F(IntroScreen, RenderDrawsTheButtonThenTheMazeOverIt)
{
    intro.Render();

    EXPECT_GT(CountPixels(gScreen, MakeRect(0, 0, WINDOW_WIDTH, 50), BLACK), 0)
        << "the caption shows above the maze";
    // The 25-cell maze is enlarged twice: the start cell's corner post is 4 by 4 at (0, 50),
    // and its entrance at the top is open.
    EXPECT_EQ(CountPixels(gScreen, MakeRect(0, 50, 4, 4), BLACK), 16);
    EXPECT_FALSE(PixelRgb(gScreen, 8, 51) == BLACK);
    EXPECT_FALSE(PixelRgb(gScreen, 8, 55) == BLACK);

    // Everything from y 50 down is the maze alone: another Prim's maze that has not taken
    // a step either draws the same pixels, whatever of the caption box reached below y 50.
    std::vector<Rgb> onScreen;
    for (int y = 50; y < WINDOW_HEIGHT; y += 3) {
        for (int x = 0; x < WINDOW_WIDTH; x += 3) {
            onScreen.push_back(PixelRgb(gScreen, x, y));
        }
    }
    FillSurface(gScreen, BLACK);
    cPrims alone(25);
    alone.Draw(true);
    size_t i = 0;
    int differences = 0;
    for (int y = 50; y < WINDOW_HEIGHT; y += 3) {
        for (int x = 0; x < WINDOW_WIDTH; x += 3) {
            differences += onScreen[i++] == PixelRgb(gScreen, x, y) ? 0 : 1;
        }
    }
    EXPECT_EQ(differences, 0);
}

}  // namespace
