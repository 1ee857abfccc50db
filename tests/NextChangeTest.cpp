// When the screens next change on their own, which is how long the main loop may rest:
// a maze's next step at each speed and phase, the busy square's next hop, an explanation
// example's restart, and the rest the loop takes from those answers.
#include <gtest/gtest.h>

#include <string>

#include <memory>

#include "LiveMazeSupport.h"
#include "ScreenTestSupport.h"
#include "app/Program.h"
#include "app/Random.h"
#include "gfx/cDamage.h"
#include "maze/cBinary.h"
#include "screens/gsHowTo.h"
#include "screens/gsMaze.h"

namespace {

// ---- A maze's next step ---------------------------------------------------------------

class MazeNextStep : public testing::Test {
protected:
    MazeNextStep() { SeedRandomWith(7); }
    // Runs one step at the clock value `at` (speed 9 steps on every Tick).
    void StepAt(Uint32 at)
    {
        clock.Set(at);
        maze.Tick(9, true);
    }
    void Solve()
    {
        while (maze.GetPhase() != MAZE_SOLVED) {
            StepAt(clock.Now() + 1);
        }
    }

    cTempWorkDir dir;
    cFakeClock clock{1000};
    cBinary maze{4};
};

TEST_F(MazeNextStep, IsDueOneDelayAfterTheLastStep)
{
    StepAt(1000);
    struct Case {
        int speed;
        Uint32 now;
        Uint32 expected;
    };
    const Case cases[] = {
        {2, 1000, 999}, {2, 1500, 499}, {2, 1998, 1}, {2, 1999, 0}, {2, 9000, 0},
        {8, 1000, 20},  {8, 1019, 1},   {8, 1020, 0}, {9, 1000, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(maze.TimeUntilStep(c.now, c.speed, true), c.expected) << "speed " << c.speed << " at " << c.now;
    }
}

TEST_F(MazeNextStep, NeverWhilePausedOrWhileASolvedMazeShowsWhatItsFlagAsks)
{
    EXPECT_EQ(maze.TimeUntilStep(5000, 1, true), NOTHING_DUE);
    EXPECT_EQ(maze.TimeUntilStep(5000, 0, true), NOTHING_DUE);
    Solve();
    const Uint32 solvedAt = clock.Now();
    // The trace leaves the route marked: nothing more to do while the route is shown.
    EXPECT_EQ(maze.TimeUntilStep(solvedAt, 9, true), NOTHING_DUE);
    // Hiding it calls for one more step at the speed's pace, which rebuilds the marks.
    EXPECT_EQ(maze.TimeUntilStep(solvedAt, 2, false), 999u);
    StepAt(solvedAt + 1);
    clock.Set(solvedAt + 2);
    maze.Tick(9, false);
    EXPECT_EQ(CountReached(maze.GetGrid()), 0);
    EXPECT_EQ(maze.TimeUntilStep(solvedAt + 2, 9, false), NOTHING_DUE);
    EXPECT_EQ(maze.TimeUntilStep(solvedAt + 2, 9, true), 0u);
}

// ---- The maze screen's busy square ----------------------------------------------------

TEST(MazeScreenNextChange, TheBusySquaresHopIsDueEvenWhenNoStepIs)
{
    cTempWorkDir dir;
    cFakeClock clock{10000};
    cManagerGuard guard{GS_MAZE};
    guard.Settings() = {3, 3, 1};  // a big binary tree at speed 2: a step at most every 999 ms
    gsMaze screen;
    RunLogic(screen, 250, 300, 0);  // the first step, at 10000
    EXPECT_EQ(screen.TimeUntilChange(10000), 400u);
    EXPECT_EQ(screen.TimeUntilChange(10399), 1u);
    EXPECT_EQ(screen.TimeUntilChange(10900), 99u);   // the step at 10999 comes before the hop at 11200
    EXPECT_EQ(screen.TimeUntilChange(10998), 1u);
    Click(screen, 270, 35);  // speed box 1 pauses: the square gives way to the pause bars
    EXPECT_EQ(screen.TimeUntilChange(10000), NOTHING_DUE);
}

// ---- The explanation example's restart ------------------------------------------------

// Also with the clock past 2^31 ms (24.8 days up), where the solving pass's clock value is
// negative as a signed number, and across the clock's wrap: the restart must still come.
TEST(HowToNextChange, TheRestartIsDueFiveAndAHalfSecondsAfterTheSolvingPass)
{
    for (const Uint32 start : {10000u, 0x80000000u, 0xFFFFFFFFu - 60000u}) {
        SCOPED_TRACE("clock from " + std::to_string(start));
        cTempWorkDir dir;
        cFakeClock clock{start};
        cManagerGuard guard{GS_HOWTO};
        gsHowTo screen;
        ASSERT_TRUE(RunUntilPhase(screen.GetExample(), MAZE_SOLVED, 100000, [&] {
            clock.Advance(200);
            RunLogic(screen, 250, 300, 0);
        }));
        const Uint32 solvedAt = clock.Now();
        EXPECT_EQ(static_cast<Uint32>(screen.GetSolvedAt()), solvedAt);
        EXPECT_EQ(screen.TimeUntilChange(solvedAt), 5500u);
        EXPECT_EQ(screen.TimeUntilChange(solvedAt + 5499), 1u);
        EXPECT_EQ(screen.TimeUntilChange(solvedAt + 5500), 0u);
        clock.Set(solvedAt + 5499);
        RunLogic(screen, 250, 300, 0);
        EXPECT_EQ(screen.GetExample().GetPhase(), MAZE_SOLVED) << "not before 5.5 s";
        clock.Set(solvedAt + 5500);
        RunLogic(screen, 250, 300, 0);
        EXPECT_EQ(screen.GetExample().GetPhase(), MAZE_GENERATING) << "a new example";
        EXPECT_EQ(screen.GetSolvedAt(), 0) << "no restart pending";
    }
}

// ---- The loop's rest ------------------------------------------------------------------

TEST(RestAfterPass, IsTheNearestOfWhatIsDueAndNeverLongerThanTheLongestRest)
{
    struct Case {
        Uint32 untilChange, untilPresent;
        bool screenChange;
        Uint32 longest, expected;
    };
    const Case cases[] = {
        {NOTHING_DUE, NOTHING_DUE, false, 10, 10},  // at rest: the longest rest
        {NOTHING_DUE, NOTHING_DUE, false, 100, 100},
        {81, NOTHING_DUE, false, 100, 81},          // until the next step
        {81, 7, false, 100, 7},                     // until a held-back present
        {0, NOTHING_DUE, false, 100, 0},            // a step every pass: the shortest pass
        {NOTHING_DUE, 0, false, 100, 0},
        {81, 7, true, 100, 0},                      // a new screen is drawn at once
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RestAfterPass(c.untilChange, c.untilPresent, c.screenChange, c.longest), c.expected)
            << c.untilChange << " " << c.untilPresent << " " << c.screenChange << " " << c.longest;
    }
}

}  // namespace
