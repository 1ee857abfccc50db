// The maze run shared by every generator: pacing by the clock, the breadth-first flood,
// the route trace, the solved phase and the placement of the drawing on the window.
#include <gtest/gtest.h>

#include "GridInspect.h"

#include <algorithm>
#include <deque>
#include <ostream>
#include <queue>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/Ticks.h"
#include "app/Display.h"
#include "maze/cMaze.h"

namespace {


// A generator that opens nothing by itself: the test shapes the grid, and generation ends
// after a chosen number of steps. Optionally each step moves the clock on, as a slow step would.
class cScriptedMaze : public cMaze {
public:
    cScriptedMaze(int n, int stepsToFinish) : cMaze(n), stepsToFinish(stepsToFinish) {}

    int GenerateStep() override
    {
        ++generateSteps;
        if (clockDuringStep != 0) {
            SetFakeTicks(GetTicks() + clockDuringStep);
        }
        if (generateSteps >= stepsToFinish) {
            FinishGeneration();
        }
        return 0;
    }
    int SolveStep() override
    {
        ++solveSteps;
        return cMaze::SolveStep();
    }

    cGrid& Edit() { return Grid(); }
    void Open(int x1, int y1, int x2, int y2) { Grid().SetWallBetween(x1, y1, x2, y2, false); }
    void FinishNow()
    {
        while (GetPhase() == MAZE_GENERATING) {
            GenerateStep();
        }
    }

    int generateSteps = 0;
    int solveSteps = 0;
    Uint32 clockDuringStep = 0;

private:
    int stepsToFinish;
};

class MazeRun : public testing::Test {
protected:
    void SetUp() override { SetFakeTicks(0); }
    void TearDown() override { UseRealTicks(); }
    cTempWorkDir dir;
};

struct SpeedDelayCase {
    int speed;
    Uint32 delay;  // milliseconds between steps; speeds of 1 or less never step
};

const SpeedDelayCase kSpeedDelayCases[] = {
    {2, 999}, {3, 734}, {4, 510}, {5, 326}, {6, 183}, {7, 81}, {8, 20}, {9, 0},
};

TEST_F(MazeRun, EachSpeedStepsExactlyWhenItsDelayHasPassed)
{
    for (const SpeedDelayCase& c : kSpeedDelayCases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        SetFakeTicks(0);
        cScriptedMaze maze(5, 1000);
        struct Probe {
            Uint32 now;
            int stepsAfter;
        };
        const Uint32 d = c.delay;
        std::vector<Probe> probes;
        if (d > 0) probes.push_back({d - 1, 0});
        probes.push_back({d, 1});                   // the first step may come as soon as the delay has passed
        probes.push_back({d, d == 0 ? 2 : 1});      // measured from the end of that step
        if (d > 0) probes.push_back({2 * d - 1, 1});
        probes.push_back({2 * d, d == 0 ? 3 : 2});
        probes.push_back({2 * d + 1000, d == 0 ? 4 : 3});
        for (const Probe& p : probes) {
            SetFakeTicks(p.now);
            EXPECT_EQ(maze.Tick(c.speed, true), MAZE_GENERATING);
            EXPECT_EQ(maze.generateSteps, p.stepsAfter) << "at " << p.now << " ms";
        }
    }
}

TEST_F(MazeRun, SpeedsOfOneOrLessNeverStep)
{
    for (int speed : {1, 0, -3}) {
        cScriptedMaze maze(2, 1);
        for (Uint32 now : {0u, 1u, 999u, 1000u, 100000u, 0xFFFFFFFFu}) {
            SetFakeTicks(now);
            EXPECT_EQ(maze.Tick(speed, true), MAZE_GENERATING);
        }
        EXPECT_EQ(maze.generateSteps, 0) << "speed " << speed;
        // Pausing did not move the time of the last step: speed 9 steps at once, and speed 2
        // (999 ms) measures from construction time 0.
        SetFakeTicks(998);
        maze.Tick(2, true);
        EXPECT_EQ(maze.generateSteps, 0);
        SetFakeTicks(999);
        maze.Tick(2, true);
        EXPECT_EQ(maze.generateSteps, 1);
    }
}

TEST_F(MazeRun, PacingHoldsInTheSearchPhasesToo)
{
    cScriptedMaze maze(5, 1);
    for (int x = 0; x + 1 < 5; ++x) maze.Open(x, 0, x + 1, 0);
    for (int y = 0; y + 1 < 5; ++y) maze.Open(4, y, 4, y + 1);
    SetFakeTicks(326);
    EXPECT_EQ(maze.Tick(5, true), MAZE_SOLVING);
    EXPECT_EQ(maze.solveSteps, 0);
    SetFakeTicks(651);
    maze.Tick(5, true);
    EXPECT_EQ(maze.solveSteps, 0);
    SetFakeTicks(652);
    maze.Tick(5, true);
    EXPECT_EQ(maze.solveSteps, 1);
    SetFakeTicks(800);
    maze.Tick(5, true);
    EXPECT_EQ(maze.solveSteps, 1);
}

TEST_F(MazeRun, TheTimeOfTheLastStepIsReadAfterTheStep)
{
    cScriptedMaze maze(5, 1000);
    maze.clockDuringStep = 500;  // each step takes half a second
    SetFakeTicks(510);
    maze.Tick(4, true);  // speed 4: 510 ms; the step ends at 1010
    EXPECT_EQ(maze.generateSteps, 1);
    SetFakeTicks(1020);  // 510 after the step began, but only 10 after it ended
    maze.Tick(4, true);
    EXPECT_EQ(maze.generateSteps, 1);
    SetFakeTicks(1519);
    maze.Tick(4, true);
    EXPECT_EQ(maze.generateSteps, 1);
    SetFakeTicks(1520);
    maze.Tick(4, true);
    EXPECT_EQ(maze.generateSteps, 2);
}

TEST_F(MazeRun, TheClockMayWrapAround)
{
    cScriptedMaze maze(5, 1000);
    SetFakeTicks(0xFFFFFFF0u);
    maze.Tick(9, true);
    EXPECT_EQ(maze.generateSteps, 1);
    SetFakeTicks(3);  // 19 ms later
    maze.Tick(8, true);
    EXPECT_EQ(maze.generateSteps, 1);
    SetFakeTicks(4);  // 20 ms later
    maze.Tick(8, true);
    EXPECT_EQ(maze.generateSteps, 2);
}

TEST_F(MazeRun, TickAnswersTheNewPhaseFromTheStepThatCompletesTheMaze)
{
    cScriptedMaze maze(2, 3);
    maze.Edit().SetCurrent(1, 1);
    EXPECT_EQ(maze.Tick(9, true), MAZE_GENERATING);
    EXPECT_EQ(maze.Tick(9, true), MAZE_GENERATING);
    EXPECT_EQ(maze.Tick(9, true), MAZE_SOLVING);
    EXPECT_EQ(maze.generateSteps, 3);
    EXPECT_EQ(maze.solveSteps, 0);
    EXPECT_EQ(ReachedCells(maze.GetGrid()), (std::set<Cell>{{0, 0}}));
    EXPECT_FALSE(maze.GetGrid().IsCurrent(1, 1));
    // From now on the search runs; generation is over.
    maze.Tick(9, true);
    EXPECT_EQ(maze.generateSteps, 3);
    EXPECT_EQ(maze.solveSteps, 1);
}

TEST_F(MazeRun, ANewMazeWaitsWithTheStartCellQueued)
{
    cScriptedMaze maze(4, 1);
    EXPECT_EQ(maze.GetPhase(), MAZE_GENERATING);
    EXPECT_EQ(maze.GetQueue(), (std::deque<Cell>{{0, 0}}));
    EXPECT_TRUE(maze.GetRoute().empty());
    EXPECT_FALSE(maze.IsTracing());
    maze.EnqueueCell(4, 0);  // outside: ignored
    maze.EnqueueCell(-1, 2);
    maze.EnqueueCell(3, 3);
    EXPECT_EQ(maze.GetQueue(), (std::deque<Cell>{{0, 0}, {3, 3}}));
}

// The 2 by 2 maze whose open walls join (0,0)-(1,0), (1,0)-(1,1) and (0,0)-(0,1).
TEST_F(MazeRun, FloodsAndTracesTheSmallExampleStepByStep)
{
    cScriptedMaze maze(2, 1);
    maze.Open(0, 0, 1, 0);
    maze.Open(1, 0, 1, 1);
    maze.Open(0, 0, 0, 1);
    ASSERT_EQ(maze.Tick(9, true), MAZE_SOLVING);

    struct Expected {
        int phase;
        bool tracing;
        std::deque<Cell> queue;
        std::set<Cell> reached;
        std::vector<Cell> route;
    };
    const std::set<Cell> all = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const Expected steps[] = {
        // Flood: right before down, both from the start cell in one step.
        {MAZE_SOLVING, false, {{1, 0}, {0, 1}}, {{0, 0}, {1, 0}, {0, 1}}, {}},
        {MAZE_SOLVING, false, {{0, 1}, {1, 1}}, all, {}},
        // (0, 1) leads nowhere new; the exit comes to the front and stays queued.
        {MAZE_SOLVING, true, {{1, 1}}, all, {}},
        // Trace: one cell per step from the exit back to the start.
        {MAZE_SOLVING, true, {{1, 1}}, {{0, 0}, {1, 0}, {0, 1}}, {{1, 1}}},
        {MAZE_SOLVING, true, {{1, 1}}, {{0, 0}, {0, 1}}, {{1, 1}, {1, 0}}},
        {MAZE_SOLVED, true, {{1, 1}}, {{1, 1}, {1, 0}, {0, 0}}, {{1, 1}, {1, 0}, {0, 0}}},
    };
    int i = 0;
    for (const Expected& e : steps) {
        SCOPED_TRACE("search step " + std::to_string(++i));
        EXPECT_EQ(maze.Tick(9, true), e.phase);
        EXPECT_EQ(maze.IsTracing(), e.tracing);
        EXPECT_EQ(maze.GetQueue(), e.queue);
        EXPECT_EQ(ReachedCells(maze.GetGrid()), e.reached);
        EXPECT_EQ(maze.GetRoute(), e.route);
    }
    EXPECT_EQ(maze.solveSteps, 6);
    const cGrid& g = maze.GetGrid();
    EXPECT_EQ(Cell(g.PreviousX(1, 0), g.PreviousY(1, 0)), Cell(0, 0));
    EXPECT_EQ(Cell(g.PreviousX(0, 1), g.PreviousY(0, 1)), Cell(0, 0));
    EXPECT_EQ(Cell(g.PreviousX(1, 1), g.PreviousY(1, 1)), Cell(1, 0));
}

TEST_F(MazeRun, TheSolvedPhaseRebuildsTheRouteMarksAndPausingKeepsThem)
{
    cScriptedMaze maze(2, 1);
    maze.Open(0, 0, 1, 0);
    maze.Open(1, 0, 1, 1);
    maze.Open(0, 0, 0, 1);
    while (maze.Tick(9, false) != MAZE_SOLVED) {
        ASSERT_LT(maze.solveSteps, 20);
    }
    const std::set<Cell> route = {{1, 1}, {1, 0}, {0, 0}};
    EXPECT_EQ(ReachedCells(maze.GetGrid()), route);

    EXPECT_EQ(maze.Tick(9, false), MAZE_SOLVED);
    EXPECT_TRUE(ReachedCells(maze.GetGrid()).empty());
    // Paused: the marks stay as the last step left them, whatever showRoute says.
    for (int speed : {0, 1}) {
        SetFakeTicks(50000);
        EXPECT_EQ(maze.Tick(speed, true), MAZE_SOLVED);
        EXPECT_TRUE(ReachedCells(maze.GetGrid()).empty());
    }
    EXPECT_EQ(maze.Tick(9, true), MAZE_SOLVED);
    EXPECT_EQ(ReachedCells(maze.GetGrid()), route);
    EXPECT_EQ(maze.Tick(9, true), MAZE_SOLVED);
    EXPECT_EQ(ReachedCells(maze.GetGrid()), route);
    EXPECT_EQ(maze.GetRoute().size(), 3u) << "rebuilding the marks does not grow the route";
    EXPECT_EQ(maze.solveSteps, 6);
}

// Direction from a cell to its side-by-side neighbour, or 0.
int DirectionTo(Cell from, Cell to)
{
    const int dx = to.first - from.first, dy = to.second - from.second;
    if (dx == 0 && dy == -1) return DIR_UP;
    if (dx == 1 && dy == 0) return DIR_RIGHT;
    if (dx == 0 && dy == 1) return DIR_DOWN;
    if (dx == -1 && dy == 0) return DIR_LEFT;
    return 0;
}

// Mazes with loops, where a careless flood would add a cell twice: every inner wall is
// open except a random share of them, and cell (n-1, 0) is shut in as a pocket.
TEST_F(MazeRun, TheFloodAddsEachCellOnceAndNeverCrossesAWall)
{
    const int n = 7;
    const Cell pocket = {n - 1, 0};
    int floodSteps = 0;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE("walls from seed " + std::to_string(seed));
        cScriptedMaze maze(n, 1);
        std::mt19937 walls(seed);
        for (int x = 0; x < n; ++x) {
            for (int y = 0; y < n; ++y) {
                if (x + 1 < n && walls() % 4 != 0) maze.Open(x, y, x + 1, y);
                if (y + 1 < n && walls() % 4 != 0) maze.Open(x, y, x, y + 1);
            }
        }
        maze.Edit().SetWall(pocket.first, pocket.second, DIR_LEFT, true);
        maze.Edit().SetWall(pocket.first, pocket.second, DIR_DOWN, true);
        const auto dist = Distances(maze.GetGrid());
        if (dist[n - 1][n - 1] < 0) continue;  // this wall pattern cuts the exit off
        maze.FinishNow();

        std::set<Cell> everQueued = {{0, 0}};
        while (!maze.IsTracing()) {
            ASSERT_LT(++floodSteps, 10000);
            const std::deque<Cell> before = maze.GetQueue();
            const std::set<Cell> reachedBefore = ReachedCells(maze.GetGrid());
            maze.SolveStep();
            const std::deque<Cell>& after = maze.GetQueue();
            const cGrid& g = maze.GetGrid();

            if (maze.IsTracing()) {
                // The exit came to the front: nothing was added, every nearer cell is reached.
                ASSERT_FALSE(after.empty());
                EXPECT_EQ(after.front(), Cell(n - 1, n - 1));
                EXPECT_TRUE(std::equal(after.begin(), after.end(), before.end() - after.size()));
                for (int x = 0; x < n; ++x) {
                    for (int y = 0; y < n; ++y) {
                        if (dist[x][y] >= 0 && dist[x][y] < dist[n - 1][n - 1]) {
                            EXPECT_TRUE(reachedBefore.count({x, y})) << x << "," << y;
                        }
                        EXPECT_TRUE(g.IsReached(x, y)) << "the whole grid is marked";
                    }
                }
                break;
            }

            std::vector<Cell> added;
            for (const Cell& c : ReachedCells(g)) {
                if (!reachedBefore.count(c)) added.push_back(c);
            }
            ASSERT_FALSE(added.empty()) << "a flood step reaches at least one new cell";
            // All from one cell, side by side, through an open side, one step further out.
            const Cell from = {g.PreviousX(added[0].first, added[0].second), g.PreviousY(added[0].first, added[0].second)};
            EXPECT_TRUE(reachedBefore.count(from));
            for (const Cell& c : added) {
                EXPECT_FALSE(everQueued.count(c)) << c.first << "," << c.second << " added twice";
                EXPECT_NE(c, pocket);
                EXPECT_EQ(Cell(g.PreviousX(c.first, c.second), g.PreviousY(c.first, c.second)), from);
                const int d = DirectionTo(from, c);
                ASSERT_NE(d, 0);
                EXPECT_FALSE(g.IsWall(from.first, from.second, d)) << "crossed a wall";
                EXPECT_EQ(dist[c.first][c.second], dist[from.first][from.second] + 1);
                everQueued.insert(c);
            }
            // Queued in the order up, right, down, left as seen from their predecessor.
            std::sort(added.begin(), added.end(),
                      [&](const Cell& a, const Cell& b) { return DirectionTo(from, a) < DirectionTo(from, b); });
            ASSERT_GE(after.size(), added.size());
            EXPECT_TRUE(std::equal(added.begin(), added.end(), after.end() - added.size())) << "appended at the back";
            // The rest is what was left of the queue once `from` and the entries before it were used up.
            const size_t kept = after.size() - added.size();
            ASSERT_LT(kept, before.size());
            EXPECT_EQ(before[before.size() - kept - 1], from);
            EXPECT_TRUE(std::equal(after.begin(), after.begin() + kept, before.end() - kept));
        }
        // The exit's predecessor chain ends at the start through open sides.
        const cGrid& g = maze.GetGrid();
        Cell c = {n - 1, n - 1};
        for (int hops = 0; c != Cell(0, 0); ++hops) {
            ASSERT_LE(hops, n * n);
            const Cell p = {g.PreviousX(c.first, c.second), g.PreviousY(c.first, c.second)};
            ASSERT_NE(DirectionTo(p, c), 0);
            EXPECT_FALSE(g.IsWall(p.first, p.second, DirectionTo(p, c)));
            c = p;
        }
    }
    EXPECT_GT(floodSteps, 20) << "the wall patterns left too little to flood";
}

// One placement case: where the grid's drawing lands on the window, and at what scale.
struct PlaceCase {
    int n;
    int left, top, factor;
};

void PrintTo(const PlaceCase& c, std::ostream* out)
{
    *out << "n = " << c.n;
}

class MazeDraw : public testing::TestWithParam<PlaceCase> {
protected:
    void SetUp() override { SetFakeTicks(0); }
    void TearDown() override { UseRealTicks(); }
    cTempWorkDir dir;
};

const Rgb kSentinel = {1, 2, 3};

// Colours the cells in a pattern so that neighbouring blocks differ.
void Decorate(cScriptedMaze& maze)
{
    cGrid& g = maze.Edit();
    const int n = g.Size();
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            if ((x + y) % 2 == 0) g.SetVisited(x, y);
            if ((x * 3 + y) % 7 == 0) g.SetReached(x, y);
            if (x + 1 < n && (x + 2 * y) % 3 == 0) maze.Open(x, y, x + 1, y);
        }
    }
    g.SetCurrent(1, 0);
}

TEST_P(MazeDraw, PutsTheDrawingBelowTheControlStripAtItsScale)
{
    const PlaceCase c = GetParam();
    cScriptedMaze maze(c.n, 1000);
    Decorate(maze);
    SDL_FillRect(gScreen, nullptr, MapRgb(gScreen, kSentinel));

    EXPECT_EQ(maze.Draw(true), 0);

    SDL_Surface* drawing = maze.RenderGrid(true);  // up to date already: the grid's own drawing
    const int side = 10 * c.n * c.factor;
    int wrong = 0;
    for (int x = 0; x < gScreen->w; ++x) {
        for (int y = 0; y < gScreen->h; ++y) {
            const bool inside = x >= c.left && x < c.left + side && y >= c.top && y < c.top + side;
            const Rgb expected =
                inside ? PixelRgb(drawing, (x - c.left) / c.factor, (y - c.top) / c.factor) : kSentinel;
            if (!(PixelRgb(gScreen, x, y) == expected) && wrong++ < 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << PixelRgb(gScreen, x, y) << ", expected "
                              << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);

    // Cell (1, 0) is highlighted: its interior block lies at the scaled cell position.
    const int cellSide = 10 * c.factor;
    const int inner = 2 * c.factor;
    EXPECT_EQ(PixelRgb(gScreen, c.left + cellSide + inner, c.top + inner), (Rgb{56, 51, 189}));
    EXPECT_EQ(PixelRgb(gScreen, c.left + 2 * cellSide - inner - 1, c.top + cellSide - inner - 1), (Rgb{56, 51, 189}));
    // The corner post of the start cell at the drawing's top-left corner.
    EXPECT_EQ(PixelRgb(gScreen, c.left, c.top), (Rgb{0, 0, 0}));
    EXPECT_EQ(PixelRgb(gScreen, c.left + inner - 1, c.top + inner - 1), (Rgb{0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, MazeDraw,
                         testing::Values(PlaceCase{5, 0, 50, 10}, PlaceCase{10, 392, 120, 1},
                                         PlaceCase{25, 0, 50, 2}, PlaceCase{50, 0, 50, 1}),
                         [](const testing::TestParamInfo<PlaceCase>& info) {
                             return "n" + std::to_string(info.param.n);
                         });

}  // namespace
