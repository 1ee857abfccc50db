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

// One reading of the clock: Tick at `speed` when the clock says `now`, and how many steps
// of each kind the maze has taken after it.
struct PaceProbe {
    Uint32 now;
    int speed;
    int generated;
    int searched;
};

// One timeline of clock readings from a fresh maze; the time of its last step starts at 0.
struct PaceCase {
    std::string name;
    int stepsToFinish;       // generation steps; 1 with the path open lets the search run at once
    bool pathOpen;           // a path from the start to the exit along the top and the right side
    Uint32 clockDuringStep;  // how long each generation step takes
    int phase;               // what every Tick of the timeline answers
    std::vector<PaceProbe> probes;
};

void PrintTo(const PaceCase& c, std::ostream* out)
{
    *out << c.name;
}

struct SpeedDelay {
    int speed;
    Uint32 delay;  // milliseconds between steps
};

const SpeedDelay kSpeedDelays[] = {
    {2, 999}, {3, 734}, {4, 510}, {5, 326}, {6, 183}, {7, 81}, {8, 20},
};

// A moving speed with a delay: the first step as soon as the clock reaches the delay, none
// again at that reading, since the delay counts from the end of that step, the next one a
// delay later, and a late Tick takes one step, not the ones it missed.
PaceCase DelayTimeline(const SpeedDelay& s)
{
    const Uint32 d = s.delay;
    const int v = s.speed;
    return {"Speed" + std::to_string(v), 1000, false, 0, MAZE_GENERATING,
            {{d - 1, v, 0, 0}, {d, v, 1, 0}, {d, v, 1, 0}, {2 * d - 1, v, 1, 0}, {2 * d, v, 2, 0},
             {2 * d + 1000, v, 3, 0}}};
}

// Speeds of 1 or less never step, however far the clock goes; pausing does not move the time
// of the last step, so speed 2 (999 ms) afterwards still measures from 0.
PaceCase PausedTimeline(int speed, const std::string& name)
{
    std::vector<PaceProbe> probes;
    for (Uint32 now : {0u, 1u, 999u, 1000u, 100000u, 0xFFFFFFFFu}) {
        probes.push_back({now, speed, 0, 0});
    }
    probes.push_back({998, 2, 0, 0});
    probes.push_back({999, 2, 1, 0});
    return {name, 1000, false, 0, MAZE_GENERATING, probes};
}

std::vector<PaceCase> PaceCases()
{
    std::vector<PaceCase> cases;
    for (const SpeedDelay& s : kSpeedDelays) {
        cases.push_back(DelayTimeline(s));
    }
    // No delay: a step on every Tick, even at the same clock reading.
    cases.push_back({"Speed9", 1000, false, 0, MAZE_GENERATING,
                     {{0, 9, 1, 0}, {0, 9, 2, 0}, {0, 9, 3, 0}, {1000, 9, 4, 0}}});
    cases.push_back(PausedTimeline(1, "PausedAtSpeed1"));
    cases.push_back(PausedTimeline(0, "PausedAtSpeed0"));
    cases.push_back(PausedTimeline(-3, "PausedBelowSpeed0"));
    // Speed 5 (326 ms) paces the search as it paced generation: the Tick that ends generation
    // answers the search phase, and the first search step comes a delay after it.
    cases.push_back({"SearchPhase", 1, true, 0, MAZE_SOLVING,
                     {{326, 5, 1, 0}, {651, 5, 1, 0}, {652, 5, 1, 1}, {800, 5, 1, 1}}});
    // Each step takes 500 ms: the step at 510 (speed 4, 510 ms) ends at 1010, so 1020, 510 ms
    // after the step began, is too early; 1520 is 510 ms after it ended.
    cases.push_back({"DelayCountsFromTheEndOfASlowStep", 1000, false, 500, MAZE_GENERATING,
                     {{510, 4, 1, 0}, {1020, 4, 1, 0}, {1519, 4, 1, 0}, {1520, 4, 2, 0}}});
    // Across the wrap of the clock: 3 is 19 ms after 0xFFFFFFF0, 4 is 20 ms after (speed 8).
    cases.push_back({"ClockWrapsAround", 1000, false, 0, MAZE_GENERATING,
                     {{0xFFFFFFF0u, 9, 1, 0}, {3, 8, 1, 0}, {4, 8, 2, 0}}});
    return cases;
}

class MazePace : public MazeRun, public testing::WithParamInterface<PaceCase> {};

TEST_P(MazePace, StepsWhenTheClockSays)
{
    const PaceCase& c = GetParam();
    cScriptedMaze maze(5, c.stepsToFinish);
    maze.clockDuringStep = c.clockDuringStep;
    if (c.pathOpen) {
        for (int x = 0; x + 1 < 5; ++x) maze.Open(x, 0, x + 1, 0);
        for (int y = 0; y + 1 < 5; ++y) maze.Open(4, y, 4, y + 1);
    }
    for (const PaceProbe& p : c.probes) {
        SCOPED_TRACE("at " + std::to_string(p.now) + " ms, speed " + std::to_string(p.speed));
        SetFakeTicks(p.now);
        EXPECT_EQ(maze.Tick(p.speed, true), c.phase);
        EXPECT_EQ(maze.generateSteps, p.generated);
        EXPECT_EQ(maze.solveSteps, p.searched);
    }
}

INSTANTIATE_TEST_SUITE_P(Timelines, MazePace, testing::ValuesIn(PaceCases()),
                         [](const testing::TestParamInfo<PaceCase>& info) { return info.param.name; });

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

class MazeDraw : public MazeRun, public testing::WithParamInterface<PlaceCase> {};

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
