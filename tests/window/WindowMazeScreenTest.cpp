// The maze screen in the real window: the parameter screen's preset choices and the pause.
// A small fast maze solved, its route hidden and shown, is in WindowWayTest.cpp, for every
// way of starting the program.
#include <gtest/gtest.h>

#include <chrono>

#include "WindowSteps.h"

namespace {

// Longer than the slowest moving speed's step delay (999 ms): a maze that was not paused
// would change within this time.
constexpr std::chrono::milliseconds PAUSE_WATCH{2500};

TEST(WindowMazeScreen, PresetChoicesStartAtSpeedEightWithTheRouteShown)
{
    cTarvoRun run({MediaKind::ALL, false});
    ASSERT_NO_FATAL_FAILURE(OpenParams(run));
    // On entry "Binair", "Groot" and "Normaal" are checked.
    const cShot params = run.Shot();
    EXPECT_EQ(cScreenReader::BoxAt(params, AlgorithmBox(3)), BoxLook::CHECKED);
    EXPECT_EQ(cScreenReader::BoxAt(params, SizeBox(3)), BoxLook::CHECKED);
    EXPECT_EQ(cScreenReader::BoxAt(params, TempoBox(2)), BoxLook::CHECKED);
    ASSERT_TRUE(run.Follow(ScreenId::MAZE)) << run.Problem();
    const cShot maze = run.Shot();
    EXPECT_EQ(CheckedSpeedBox(maze), 8);
    EXPECT_EQ(cScreenReader::BoxAt(maze, ROUTE_BOX), BoxLook::CHECKED);
    ASSERT_TRUE(run.CloseWindow()) << run.Problem();
}

TEST(WindowMazeScreen, SpeedBoxOnePausesTheMazeUntilAMovingSpeedIsChecked)
{
    // "Snel" solves a small maze within a few frames, before any click could pause it;
    // "Langzaam" takes a step a second and leaves time to pause.
    cTarvoRun run({MediaKind::ALL, false});
    ASSERT_TRUE(run.Reader().HasCheckPicture()) << "Media/check.png is missing from the repository";
    ASSERT_NO_FATAL_FAILURE(OpenParams(run));
    ASSERT_NO_FATAL_FAILURE(GenerateMaze(run, 1, 1));  // "Klein", "Langzaam"
    EXPECT_EQ(CheckedSpeedBox(run.Shot()), 2);

    ASSERT_TRUE(run.SetBox(SpeedBox(1), BoxLook::CHECKED, CaptionId::MAZE_BACK)) << run.Problem();
    ASSERT_TRUE(run.WaitUntil(cScreenReader::PauseBarsShown, "the pause bars")) << run.Problem();
    const cShot paused = run.Shot();
    EXPECT_EQ(CheckedSpeedBox(paused), 1);
    EXPECT_FALSE(run.Reader().CheckMarkShown(paused)) << "the small maze was solved before the pause";
    ASSERT_TRUE(run.HoldsFor(
        [&](const cShot& shot) { return cScreenReader::PauseBarsShown(shot) && shot.SameIn(paused, MAZE_AREA); },
        "the paused maze", PAUSE_WATCH))
        << run.Problem();

    // The fastest speed runs it to the end; the check mark takes the bars' place.
    ASSERT_TRUE(run.SetBox(SpeedBox(9), BoxLook::CHECKED, CaptionId::MAZE_BACK)) << run.Problem();
    ASSERT_TRUE(run.WaitUntil([&](const cShot& shot) { return run.Reader().CheckMarkShown(shot); },
                              "the check mark"))
        << run.Problem();
    EXPECT_FALSE(cScreenReader::PauseBarsShown(run.Shot()));

    ASSERT_TRUE(run.CloseWindow()) << run.Problem();
    EXPECT_TRUE(run.Process().ExitedWith(0)) << run.Process().Describe();
}

}  // namespace
