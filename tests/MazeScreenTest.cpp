// The maze screen: the maze, size and starting speed it builds from the settings, how the
// speed boxes pace the maze, the status indicator in every phase, the route box, "Terug",
// and where Render puts everything.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LiveMazeSupport.h"
#include "ScreenTestSupport.h"
#include "app/Display.h"
#include "gfx/cButton.h"
#include "screens/gsMaze.h"

namespace {

constexpr Point OVER_MAZE = {250, 300};  // over the maze, where nothing reacts to the mouse
const Point ROUTE_BOX = ToPoint(layout::ROUTE_BOXES.Centre(1));
constexpr Rgb CHECK_COLOUR = {20, 160, 40};

// The middle of speed box n (1 to 9).
Point SpeedBox(int n)
{
    return ToPoint(layout::SPEED_BOXES.Centre(n));
}

SDL_Rect BackRect()
{
    return CaptionRect(layout::MAZE_BACK);
}

SDL_Rect ToSdl(layout::Rect r)
{
    return MakeRect(r.x, r.y, r.w, r.h);
}

// Build must come first in a test, because Maze, Frame and ClickAt all go through the screen it
// makes. Nothing is constructed before that, so a test can still set the clock or write a picture
// file beforehand. Time then moves only when a test moves the fake clock, which is what makes the
// exact delays and hop positions below checkable.
class MazeScreen : public ::testing::Test {
protected:
    void Build(const cSettings& settings)
    {
        // The settings go in before the constructor runs, since that is where the screen turns
        // them into a maze, a size and a checked speed box.
        guard.Settings() = settings;
        screen = std::make_unique<gsMaze>();
    }
    const cMaze& Maze() const { return screen->GetMaze(); }
    void Frame() { RunLogic(*screen, OVER_MAZE.x, OVER_MAZE.y, 0); }
    void ClickAt(Point p) { Click(*screen, p.x, p.y); }
    // Runs frames until the maze is in the given phase; needs a speed that steps every frame.
    void RunUntil(int phase)
    {
        // A failed ASSERT in a helper leaves only the helper, and the test body carries on. That
        // is why callers check the phase or the indicator again afterwards.
        ASSERT_TRUE(RunUntilPhase(Maze(), phase, 100000, [this] { Frame(); }));
    }

    cTempWorkDir workDir;
    cFakeClock clock{10000};
    cManagerGuard guard{GS_MAZE};
    // Declared last, so it is destroyed first, while the manager, the clock and the work directory
    // still exist.
    std::unique_ptr<gsMaze> screen;
};

// ---- What the settings build --------------------------------------------------------

struct SettingsCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters, digits or underscores.
    const char* name;
    cSettings settings;  // algorithm, size, tempo
    const char* generator;
    // Cells along one side, not in total: 5 means a grid of 5 by 5.
    int cells;
    int speedBox;
};

// GoogleTest finds this through the type's namespace when it prints a parameter. Without it a
// failure would show the struct's raw bytes.
void PrintTo(const SettingsCase& c, std::ostream* out)
{
    *out << c.name;
}

// WithParamInterface adds GetParam to the shared fixture. Each table has a fixture class of its
// own, because a class carries one parameter type.
class MazeScreenSettings : public MazeScreen, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(MazeScreenSettings, BuildTheGeneratorSizeAndStartingSpeed)
{
    const SettingsCase& c = GetParam();
    Build(c.settings);
    EXPECT_EQ(GeneratorName(Maze()), c.generator);
    EXPECT_EQ(Maze().GetGrid().Size(), c.cells);
    EXPECT_EQ(Maze().GetPhase(), MAZE_GENERATING);
    EXPECT_EQ(screen->GetSpeedGroup().GetSelected(), c.speedBox);
    EXPECT_EQ(screen->GetRouteGroup().GetSelected(), 1) << "the route is shown by default";
    EXPECT_EQ(screen->GetIndicator(), INDICATOR_NONE) << "until the first Logic";

    Frame();
    EXPECT_EQ(screen->GetIndicator(), c.speedBox == 1 ? INDICATOR_PAUSED : INDICATOR_BUSY);
}

// Sizes 1, 2 and 3 give 5, 25 and 50 cells, and tempos 1, 2 and 3 check boxes 2, 8 and 9. The
// later rows try values outside those ranges: the algorithm falls back to the binary tree, the
// size to 50 and the tempo to box 1. So {0, 1, 3} still gives 5 cells and box 9, as one bad value
// leaves the other two alone.
const SettingsCase SETTINGS_CASES[] = {
    {"SmallWallGrowerSlow", {1, 1, 1}, "mg", 5, 2},
    {"LargePrimsFast", {4, 3, 3}, "prims", 50, 9},
    {"NormalHuntAndKillNormal", {2, 2, 2}, "hk", 25, 8},
    {"ParameterScreenPresets", {3, 3, 2}, "bin", 50, 8},
    {"NoAlgorithmBuildsABinaryTree", {0, 1, 3}, "bin", 5, 9},
    {"AlgorithmFiveBuildsABinaryTree", {5, 2, 1}, "bin", 25, 2},
    {"NegativeAlgorithmBuildsABinaryTree", {-1, 3, 2}, "bin", 50, 8},
    {"NoSizeGivesFifty", {1, 0, 3}, "mg", 50, 9},
    {"SizeFourGivesFifty", {2, 4, 3}, "hk", 50, 9},
    {"NoTempoStartsPausedOnBoxOne", {4, 1, 0}, "prims", 5, 1},
    {"TempoFourStartsPausedOnBoxOne", {3, 2, 4}, "bin", 25, 1},
};

INSTANTIATE_TEST_SUITE_P(Table, MazeScreenSettings, ::testing::ValuesIn(SETTINGS_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Pacing by the starting speed -----------------------------------------------------

struct ScreenPaceCase {
    const char* name;
    int tempo;
    int delay;  // milliseconds between steps; -1 when the maze does not move
};

void PrintTo(const ScreenPaceCase& c, std::ostream* out)
{
    *out << c.name;
}

class MazeScreenPace : public MazeScreen, public ::testing::WithParamInterface<ScreenPaceCase> {};

TEST_P(MazeScreenPace, StartingSpeedPacesTheSteps)
{
    // A binary tree visits exactly one cell per step.
    const ScreenPaceCase& c = GetParam();
    Build({3, 3, c.tempo});
    const cGrid& grid = Maze().GetGrid();
    Frame();
    // Half a million milliseconds pass over five frames, so a merely very slow maze would be
    // caught too.
    if (c.delay < 0) {
        for (int i = 0; i < 5; ++i) {
            clock.Advance(100000);
            Frame();
        }
        EXPECT_EQ(CountVisited(grid), 0);
        return;
    }
    EXPECT_EQ(CountVisited(grid), 1) << "the first step comes at once";
    // A delay of 0 skips this part: 0 - 1 cast to Uint32 would advance the clock by 4294967295 ms.
    // The frame after the block must then step with the clock standing still.
    if (c.delay > 0) {
        // The early frame also shows that a pass without a step does not restart the wait. If it
        // did, the single millisecond added next would not be enough.
        clock.Advance(static_cast<Uint32>(c.delay - 1));
        Frame();
        EXPECT_EQ(CountVisited(grid), 1) << "one millisecond early";
        clock.Advance(1);
    }
    Frame();
    EXPECT_EQ(CountVisited(grid), 2);
}

const ScreenPaceCase PACE_CASES[] = {
    {"SlowIsBoxTwo", 1, 999},
    {"NormalIsBoxEight", 2, 20},
    {"FastIsBoxNineEveryFrame", 3, 0},
    {"NoTempoIsPaused", 0, -1},
};

INSTANTIATE_TEST_SUITE_P(Table, MazeScreenPace, ::testing::ValuesIn(PACE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The indicator ------------------------------------------------------------------

struct IndicatorCase {
    const char* name;
    int phase;
    int box;  // speed box clicked once the phase is reached; 0 unchecks box 9, 9 clicks nothing
    int indicator;
};

void PrintTo(const IndicatorCase& c, std::ostream* out)
{
    *out << c.name;
}

class MazeScreenIndicator : public MazeScreen, public ::testing::WithParamInterface<IndicatorCase> {};

TEST_P(MazeScreenIndicator, FollowsThePhaseAndTheSpeed)
{
    const IndicatorCase& c = GetParam();
    Build({3, 1, 3});  // a small binary tree at box 9: one step per frame, the clock stands
    RunUntil(c.phase);
    // Box 9 is already checked, and clicking a checked box unchecks it. So the case for 9 must not
    // click at all, while the case for 0 clicks 9 to leave no box checked.
    if (c.box != 9) {
        ClickAt(SpeedBox(c.box == 0 ? 9 : c.box));
    }
    ASSERT_EQ(screen->GetSpeedGroup().GetSelected(), c.box);
    ASSERT_EQ(Maze().GetPhase(), c.phase) << "boxes 1 to 8 take no step while the clock stands";
    EXPECT_EQ(screen->GetIndicator(), c.indicator);
}

// While the maze is generating or solving, box 0 or 1 means paused and the faster boxes tried here
// mean busy. Once it is solved the box no longer matters, and the indicator says done even when
// paused.
const IndicatorCase INDICATOR_CASES[] = {
    {"GeneratingNoBoxPauses", MAZE_GENERATING, 0, INDICATOR_PAUSED},
    {"GeneratingBoxOnePauses", MAZE_GENERATING, 1, INDICATOR_PAUSED},
    {"GeneratingBoxTwoIsBusy", MAZE_GENERATING, 2, INDICATOR_BUSY},
    {"GeneratingBoxFiveIsBusy", MAZE_GENERATING, 5, INDICATOR_BUSY},
    {"SolvingNoBoxPauses", MAZE_SOLVING, 0, INDICATOR_PAUSED},
    {"SolvingBoxOnePauses", MAZE_SOLVING, 1, INDICATOR_PAUSED},
    {"SolvingBoxEightIsBusy", MAZE_SOLVING, 8, INDICATOR_BUSY},
    {"SolvedNoBoxIsDone", MAZE_SOLVED, 0, INDICATOR_DONE},
    {"SolvedBoxOneIsDone", MAZE_SOLVED, 1, INDICATOR_DONE},
    {"SolvedBoxNineIsDone", MAZE_SOLVED, 9, INDICATOR_DONE},
};

INSTANTIATE_TEST_SUITE_P(Table, MazeScreenIndicator, ::testing::ValuesIn(INDICATOR_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

class MazeScreenHops : public MazeScreen, public ::testing::WithParamInterface<Uint32> {};

// The square goes 108, 117, 126, 117 and round again, so the expected place follows from the
// elapsed time divided by 400, modulo 4. At 2000 ms that is 5, then 1, giving 117; at 2799 ms it
// is 6, then 2, giving 126.
TEST_P(MazeScreenHops, BusySquareHopsEveryFourHundredMillisecondsFromConstruction)
{
    const Uint32 start = GetParam();
    // Set before Build, because the hops are counted from the moment of construction.
    clock.Set(start);
    Build({3, 3, 2});  // 50 cells at box 8: generation outlasts these two seconds
    struct Hop {
        Uint32 after;
        int x;
    };
    const Hop hops[] = {{0, 108}, {399, 108}, {400, 117}, {800, 126}, {1200, 117},
                        {1600, 108}, {2000, 117}, {2799, 126}};
    for (const Hop& hop : hops) {
        // The start 0xFFFFFF00 lies 256 ms before the wrap, so 400 ms later the clock reads 144.
        // Unsigned subtraction still yields 400, whereas comparing the two times directly would go
        // wrong.
        clock.Set(start + hop.after);  // unsigned: may wrap past zero
        Frame();
        ASSERT_EQ(Maze().GetPhase(), MAZE_GENERATING);
        EXPECT_EQ(screen->GetIndicator(), INDICATOR_BUSY) << hop.after;
        SDL_Rect r = screen->GetIndicatorRect();
        EXPECT_EQ(r.x, hop.x) << hop.after << " ms after construction";
        EXPECT_EQ(r.y, 20);
        EXPECT_EQ(r.w, 8);
        EXPECT_EQ(r.h, 8);
    }
}

INSTANTIATE_TEST_SUITE_P(StartTimes, MazeScreenHops,
                         ::testing::Values(Uint32{0}, Uint32{10000}, Uint32{0xFFFFFF00u}));

TEST_F(MazeScreen, PausingSwitchesTheIndicatorBothWaysWithoutRestartingTheHops)
{
    Build({3, 3, 2});
    Frame();
    EXPECT_EQ(screen->GetIndicator(), INDICATOR_BUSY);
    clock.Advance(400);
    ClickAt(SpeedBox(8));  // unchecks the only checked box
    EXPECT_EQ(screen->GetSpeedGroup().GetSelected(), 0);
    EXPECT_EQ(screen->GetIndicator(), INDICATOR_PAUSED);
    clock.Advance(400);
    // The clock now stands at 800 ms, two hops on, so x is 126. A timer restarted on resuming
    // would give 108, and one frozen during the pause would give 117.
    ClickAt(SpeedBox(3));
    EXPECT_EQ(screen->GetIndicator(), INDICATOR_BUSY);
    EXPECT_EQ(screen->GetIndicatorRect().x, 126) << "800 ms after construction, not after resuming";
    ClickAt(SpeedBox(1));
    EXPECT_EQ(screen->GetIndicator(), INDICATOR_PAUSED);
    ClickAt(SpeedBox(2));
    EXPECT_EQ(screen->GetIndicator(), INDICATOR_BUSY);
}

// ---- The route box ------------------------------------------------------------------

TEST_F(MazeScreen, UncheckedRouteBoxHidesTheMarksInDrawAndDropsThemInTick)
{
    // Starts below the control strip, so the pixel counts cover the maze alone.
    const SDL_Rect mazeArea = MakeRect(0, 50, 500, 500);
    Build({3, 1, 3});
    RunUntil(MAZE_SOLVING);
    Frame();
    Frame();  // a few flood steps: reached cells are marked
    // Without the pause, the passes of the next click would take steps and change the marks, and
    // Draw's flag could not be told apart from Tick's.
    ClickAt(SpeedBox(1));  // pause, so the marks stay as they are
    const int reached = CountReached(Maze().GetGrid());
    ASSERT_GT(reached, 1);
    screen->Render();
    EXPECT_GT(CountPixels(gScreen, mazeArea, PINK), 0) << "the flood shows while the box is checked";

    ClickAt(ROUTE_BOX);
    EXPECT_EQ(screen->GetRouteGroup().GetSelected(), 0);
    EXPECT_EQ(CountReached(Maze().GetGrid()), reached) << "paused: the marks are kept";
    screen->Render();
    EXPECT_EQ(CountPixels(gScreen, mazeArea, PINK), 0) << "Draw is told not to show them";

    // The route box is checked again before the maze is set moving, so the steps up to the
    // solution run with the marks switched on.
    ClickAt(ROUTE_BOX);
    ClickAt(SpeedBox(9));
    RunUntil(MAZE_SOLVED);
    // One more step in the solved phase, so that the count below sees the marks rebuilt as the
    // route rather than those left by the flood.
    Frame();
    const int routeLength = static_cast<int>(Maze().GetRoute().size());
    EXPECT_EQ(CountReached(Maze().GetGrid()), routeLength);
    screen->Render();
    EXPECT_GT(CountPixels(gScreen, mazeArea, PINK), 0) << "the route shows";

    // Unlike the earlier click this one comes at box 9, where each pass takes a step, so the marks
    // themselves disappear and not just their drawing.
    ClickAt(ROUTE_BOX);  // the solved phase's steps rebuild the marks with Tick's flag
    EXPECT_EQ(CountReached(Maze().GetGrid()), 0) << "Tick is told not to show the route";
    screen->Render();
    EXPECT_EQ(CountPixels(gScreen, mazeArea, PINK), 0);

    // The marks were down to zero, so getting the full route length back shows that the route
    // itself outlives being hidden.
    ClickAt(ROUTE_BOX);
    EXPECT_EQ(CountReached(Maze().GetGrid()), routeLength);
    screen->Render();
    EXPECT_GT(CountPixels(gScreen, mazeArea, PINK), 0);
}

// ---- "Terug" ------------------------------------------------------------------------

TEST_F(MazeScreen, TerugRequestsTheMenuAndTheFrameGoesOn)
{
    Build({3, 1, 3});
    SDL_Rect back = BackRect();
    Point onButton = {back.x + 5, 30};
    RunLogic(*screen, onButton.x, onButton.y, 0);
    EXPECT_EQ(guard.Manager().GetNextState(), GS_NONE) << "hovering";
    // The next call on the button passes LEFT as well, with no released pass in between. The
    // request therefore does not depend on a press that began on the button.
    RunLogic(*screen, OVER_MAZE.x, OVER_MAZE.y, LEFT);
    EXPECT_EQ(guard.Manager().GetNextState(), GS_NONE) << "pressing on the maze";
    const int visited = CountVisited(Maze().GetGrid());
    RunLogic(*screen, onButton.x, onButton.y, LEFT);
    EXPECT_EQ(guard.Manager().GetNextState(), GS_MENU);
    // Works as an exact step count because the binary tree visits one cell per step and box 9
    // steps each pass. Two passes have gone by, so only a few of the 25 cells are visited and
    // generation is still under way.
    EXPECT_EQ(CountVisited(Maze().GetGrid()), visited + 1) << "the maze still takes its step";
}

// ---- Render -------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    cSettings settings;
    int checkedBox;
    // In window pixels: a post is 2 pixels wide before enlarging, so 5 cells enlarged ten times
    // give 20.
    int postSize;  // the start cell's corner post, enlarged with the maze
};

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.name;
}

class MazeScreenLayout : public MazeScreen, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MazeScreenLayout, RenderDrawsTheBoxesButtonAndMazeInPlace)
{
    const LayoutCase& c = GetParam();
    Build(c.settings);
    // Rendered before any Logic, so the maze has not taken a step and its outer walls are still
    // whole.
    screen->Render();

    struct Probe {
        int x;
        int y;
        Rgb colour;
    };
    // Four points on a 20 pixel box, given by its top-left corner. The two border corners fix its
    // place and size, and the centre tells checked from unchecked.
    auto boxProbes = [](layout::Spot box, bool checked) {
        const int left = box.x;
        const int top = box.y;
        return std::vector<Probe>{
            {left, top, BLACK},            // border
            {left + 19, top + 19, BLACK},  // far corner of the border
            {left + 2, top + 2, WHITE},    // interior
            {left + 10, top + 10, checked ? BLACK : WHITE},  // mark
        };
    };
    for (int n = 1; n <= layout::SPEED_BOXES.count; ++n) {
        for (const Probe& p : boxProbes(layout::SPEED_BOXES.Box(n), n == c.checkedBox)) {
            EXPECT_EQ(PixelRgb(gScreen, p.x, p.y), p.colour) << "speed box " << n << " at " << p.x;
        }
    }
    for (const Probe& p : boxProbes(layout::ROUTE_BOXES.Box(1), true)) {
        EXPECT_EQ(PixelRgb(gScreen, p.x, p.y), p.colour) << "route box at " << p.x << ", " << p.y;
    }

    const layout::Rect maze = layout::MAZE_AREA;
    SDL_Rect back = BackRect();
    // The counted strip stops where the maze begins, as the maze's black walls would otherwise
    // satisfy the check without any caption.
    EXPECT_GT(CountPixels(gScreen, MakeRect(back.x, back.y, back.w, maze.y - back.y), BLACK), 0)
        << "Terug is drawn above the maze";

    const int post = c.postSize;
    // The whole square has to be black, 400 pixels for a post of 20. Together with the row above
    // and the pixel diagonally past the post, this catches a maze that is shifted or enlarged by
    // the wrong factor.
    EXPECT_EQ(CountPixels(gScreen, MakeRect(maze.x, maze.y, post, post), BLACK), post * post)
        << "the maze's top-left corner post";
    EXPECT_LT(CountPixels(gScreen, MakeRect(maze.x, maze.y - 1, maze.w, 1), BLACK), maze.w) << "above the maze";
    EXPECT_FALSE(PixelRgb(gScreen, maze.x + post, maze.y + post) == BLACK) << "the start cell's interior";
    EXPECT_EQ(CountPixels(gScreen, MakeRect(maze.x, maze.y + maze.h - 1, maze.w, 1), BLACK), maze.w)
        << "the maze's bottom wall is the window's last row";
}

const LayoutCase LAYOUT_CASES[] = {
    {"FiveCellsEnlargedTenTimes", {1, 1, 1}, 2, 20},
    {"TwentyFiveCellsEnlargedTwice", {2, 2, 2}, 8, 4},
    {"FiftyCellsAsTheyAre", {4, 3, 3}, 9, 2},
};

INSTANTIATE_TEST_SUITE_P(Table, MazeScreenLayout, ::testing::ValuesIn(LAYOUT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The indicator's neighbourhood, between "Terug" and the route box.
const SDL_Rect INDICATOR_AREA = MakeRect(100, 0, 40, 50);

// Row by row, left to right. ExpectIndicatorArea walks the area in the same order with a running
// index, so the two loops must stay alike. Pixel (108, 20) of the indicator area, for instance, is
// entry 20 * 40 + 8 = 808.
std::vector<Rgb> Capture(SDL_Rect area)
{
    std::vector<Rgb> pixels;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            pixels.push_back(PixelRgb(gScreen, x, y));
        }
    }
    return pixels;
}

// The right and bottom edges are excluded: a square at x 108 with width 8 covers 108 to 115.
bool Inside(int x, int y, SDL_Rect r)
{
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// Every pixel of the indicator area is painted as listed, or as on the baseline where
// nothing is listed.
void ExpectIndicatorArea(const std::vector<Rgb>& baseline, const std::vector<std::pair<SDL_Rect, Rgb>>& painted)
{
    const SDL_Rect a = INDICATOR_AREA;
    int wrong = 0;
    size_t i = 0;
    for (int y = a.y; y < a.y + a.h; ++y) {
        // The index advances with x and is not reset per row. The baseline must therefore come
        // from Capture on this same area, or the lookup would run past its end.
        for (int x = a.x; x < a.x + a.w; ++x, ++i) {
            Rgb expected = baseline[i];
            // There is no early exit, so where two listed rectangles overlap the later one decides
            // the colour.
            for (const auto& item : painted) {
                if (Inside(x, y, item.first)) {
                    expected = item.second;
                }
            }
            Rgb actual = PixelRgb(gScreen, x, y);
            if (!(actual == expected)) {
                // Each mismatch is counted but only the first five are reported, which keeps a
                // misplaced picture from printing hundreds of lines.
                if (++wrong <= 5) {
                    ADD_FAILURE() << "at " << x << ", " << y << ": " << actual << " instead of " << expected;
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

class MazeScreenRender : public MazeScreen {
protected:
    // What the area shows without an indicator: the screen before its first Logic.
    std::vector<Rgb> Baseline()
    {
        // Call it after Build and before the first Frame, while the indicator is still
        // INDICATOR_NONE. Later it would record the indicator as part of the background, and the
        // comparison would lose its meaning.
        screen->Render();
        return Capture(INDICATOR_AREA);
    }
};

TEST_F(MazeScreenRender, PauseBarsAreTwoBlackBarsWithAGap)
{
    Build({3, 3, 0});
    std::vector<Rgb> baseline = Baseline();
    Frame();
    ASSERT_EQ(screen->GetIndicator(), INDICATOR_PAUSED);
    screen->Render();
    ExpectIndicatorArea(baseline, {{ToSdl(layout::PAUSE_BAR_LEFT), BLACK}, {ToSdl(layout::PAUSE_BAR_RIGHT), BLACK}});
}

TEST_F(MazeScreenRender, BusySquareIsDrawnWhereItHops)
{
    Build({3, 3, 2});
    std::vector<Rgb> baseline = Baseline();
    // Each round compares with a baseline that has no square, so a square left behind at the
    // previous place fails too. The clock moves at the end of a round, giving 0, 400 and 800 ms.
    for (int x : {108, 117, 126}) {
        Frame();
        ASSERT_EQ(screen->GetIndicator(), INDICATOR_BUSY);
        screen->Render();
        ExpectIndicatorArea(baseline, {{MakeRect(x, 20, 8, 8), BLACK}});
        clock.Advance(400);
    }
}

TEST_F(MazeScreenRender, CheckPictureShowsOnceSolvedEvenWhenPaused)
{
    // Written before Build, so the file is there whenever the screen comes to load it. The solid
    // colour lets one rectangle describe the whole picture.
    workDir.WritePicture("check.png", 18, 25, CHECK_COLOUR);
    Build({3, 1, 3});
    std::vector<Rgb> baseline = Baseline();
    RunUntil(MAZE_SOLVED);
    ClickAt(SpeedBox(1));
    ASSERT_EQ(screen->GetIndicator(), INDICATOR_DONE);
    screen->Render();
    ExpectIndicatorArea(baseline, {{MakeRect(layout::CHECK_PICTURE.x, layout::CHECK_PICTURE.y, 18, 25), CHECK_COLOUR}});
}

TEST_F(MazeScreenRender, MissingCheckPictureDrawsNothing)
{
    // No picture is written here. The indicator must still reach INDICATOR_DONE, and the empty
    // list then requires the whole area to match the baseline, with no busy square left over.
    Build({3, 1, 3});
    std::vector<Rgb> baseline = Baseline();
    RunUntil(MAZE_SOLVED);
    ASSERT_EQ(screen->GetIndicator(), INDICATOR_DONE);
    screen->Render();
    ExpectIndicatorArea(baseline, {});
}

}  // namespace
