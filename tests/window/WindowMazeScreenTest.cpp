// The maze screen in the real window: the parameter screen's choices made with the mouse,
// the maze built, searched and solved, the route hidden and shown, and the pause.
#include <gtest/gtest.h>

#include <chrono>

#include "cTarvoRun.h"

namespace {

constexpr int SMALL_CELLS = 5;
constexpr int SMALL_CELL_PIXELS = 100;  // 5 cells enlarged ten times fill 500 pixels
// Longer than the slowest moving speed's step delay (999 ms): a maze that was not paused
// would change within this time.
constexpr std::chrono::milliseconds PAUSE_WATCH{2500};

// Starts the program and goes to the parameter screen.
void OpenParams(cTarvoRun& run)
{
    ASSERT_TRUE(run.Started()) << run.Problem();
    ASSERT_TRUE(run.WaitForWindow()) << run.Problem();
    ASSERT_TRUE(run.WaitForScreen(ScreenId::INTRO)) << run.Problem();
    ASSERT_TRUE(run.Follow(ScreenId::MENU)) << run.Problem();
    ASSERT_TRUE(run.Follow(ScreenId::PARAMS)) << run.Problem();
}

// Chooses size box `size` and tempo box `tempo` on the parameter screen and presses
// "Genereer".
void GenerateMaze(cTarvoRun& run, int size, int tempo)
{
    ASSERT_TRUE(run.SetBox(SizeBox(size), BoxLook::CHECKED, CaptionId::PARAMS_BACK)) << run.Problem();
    ASSERT_TRUE(run.SetBox(TempoBox(tempo), BoxLook::CHECKED, CaptionId::PARAMS_BACK)) << run.Problem();
    const cShot chosen = run.Shot();
    for (int n = 1; n <= SIZE_BOXES; ++n) {
        EXPECT_EQ(cScreenReader::BoxAt(chosen, SizeBox(n)), n == size ? BoxLook::CHECKED : BoxLook::UNCHECKED);
        EXPECT_EQ(cScreenReader::BoxAt(chosen, TempoBox(n)), n == tempo ? BoxLook::CHECKED : BoxLook::UNCHECKED);
    }
    ASSERT_TRUE(run.Follow(ScreenId::MAZE)) << run.Problem();
}

int CheckedSpeedBox(const cShot& shot)
{
    int checked = 0;
    for (int n = 1; n <= SPEED_BOXES; ++n) {
        if (cScreenReader::BoxAt(shot, SpeedBox(n)) == BoxLook::CHECKED) {
            checked = checked == 0 ? n : -1;  // -1: more than one
        }
    }
    return checked;
}

int RoutePixelsInCell(const cShot& shot, int x, int y)
{
    return shot.Count({MAZE_AREA.x + x * SMALL_CELL_PIXELS, MAZE_AREA.y + y * SMALL_CELL_PIXELS,
                       SMALL_CELL_PIXELS, SMALL_CELL_PIXELS},
                      ROUTE_PINK);
}

TEST(WindowMazeScreen, PresetChoicesStartAtSpeedEightWithTheRouteShown)
{
    cTarvoRun run({MediaKind::ALL, false});
    OpenParams(run);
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

TEST(WindowMazeScreen, SmallFastMazeIsSolvedAndItsRouteHiddenAndShownAgain)
{
    cTarvoRun run({MediaKind::ALL, false});
    ASSERT_TRUE(run.Reader().HasCheckPicture()) << "Media/check.png is missing from the repository";
    OpenParams(run);
    GenerateMaze(run, 1, 3);  // "Klein", "Snel"
    EXPECT_EQ(CheckedSpeedBox(run.Shot()), 9);

    // Built, searched and solved: the check mark shows, every cell belongs to the maze,
    // and the route runs pink from the start cell to the exit cell.
    cShot solved;
    ASSERT_TRUE(run.WaitUntil(
        [&](const cShot& shot) {
            solved = shot;
            return run.Reader().CheckMarkShown(shot) && cScreenReader::RoutePixels(shot) > 0;
        },
        "the check mark and the route"))
        << run.Problem();
    for (bool reached : cScreenReader::ReachedCells(solved, SMALL_CELLS)) {
        EXPECT_TRUE(reached);
    }
    EXPECT_GT(RoutePixelsInCell(solved, 0, 0), 0);
    EXPECT_GT(RoutePixelsInCell(solved, SMALL_CELLS - 1, SMALL_CELLS - 1), 0);

    // Unchecking the route box hides the route; the maze stays solved.
    ASSERT_TRUE(run.SetBox(ROUTE_BOX, BoxLook::UNCHECKED, CaptionId::MAZE_BACK)) << run.Problem();
    ASSERT_TRUE(run.WaitUntil([](const cShot& shot) { return cScreenReader::RoutePixels(shot) == 0; },
                              "the route to disappear"))
        << run.Problem();
    EXPECT_TRUE(run.Reader().CheckMarkShown(run.Shot()));

    // Checking it again shows the same route.
    ASSERT_TRUE(run.SetBox(ROUTE_BOX, BoxLook::CHECKED, CaptionId::MAZE_BACK)) << run.Problem();
    ASSERT_TRUE(run.WaitUntil([](const cShot& shot) { return cScreenReader::RoutePixels(shot) > 0; },
                              "the route to come back"))
        << run.Problem();
    EXPECT_TRUE(run.Shot().SameIn(solved, MAZE_AREA));

    ASSERT_TRUE(run.CloseWindow()) << run.Problem();
    EXPECT_TRUE(run.Process().ExitedWith(0)) << run.Process().Describe();
}

TEST(WindowMazeScreen, SpeedBoxOnePausesTheMazeUntilAMovingSpeedIsChecked)
{
    // "Snel" solves a small maze within a few frames, before any click could pause it;
    // "Langzaam" takes a step a second and leaves time to pause.
    cTarvoRun run({MediaKind::ALL, false});
    ASSERT_TRUE(run.Reader().HasCheckPicture()) << "Media/check.png is missing from the repository";
    OpenParams(run);
    GenerateMaze(run, 1, 1);  // "Klein", "Langzaam"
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
