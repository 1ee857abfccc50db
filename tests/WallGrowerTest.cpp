// The wall-growing generator: its starting list, its first step, the whole 2 by 2 run,
// and every step of larger runs followed against a model of posts and segments kept by
// the test itself, with an independent copy of the random stream.
#include <gtest/gtest.h>

#include "GridInspect.h"

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "app/Random.h"
#include "maze/cMG.h"

namespace {

using Post = std::pair<int, int>;

std::vector<cSegment> Candidates(const cMG& maze)
{
    return maze.GetCandidates();
}

std::string Name(const cSegment& s)
{
    return "(" + std::to_string(s.x1) + "," + std::to_string(s.y1) + "," + std::to_string(s.x2) + "," +
           std::to_string(s.y2) + ")";
}

std::string Names(const std::vector<cSegment>& list)
{
    std::string out;
    for (const cSegment& s : list) out += Name(s) + " ";
    return out;
}

struct SegmentLess {
    bool operator()(const cSegment& a, const cSegment& b) const
    {
        return std::tie(a.x1, a.y1, a.x2, a.y2) < std::tie(b.x1, b.y1, b.x2, b.y2);
    }
};
using SegmentSet = std::set<cSegment, SegmentLess>;

bool Upright(const cSegment& s)
{
    return s.y1 == s.y2;
}

// The inner walls the grid has, as segments.
SegmentSet PresentWalls(const cGrid& g)
{
    SegmentSet walls;
    for (int x = 0; x < g.Size(); ++x) {
        for (int y = 0; y < g.Size(); ++y) {
            if (x + 1 < g.Size() && g.IsWall(x, y, DIR_RIGHT)) walls.insert({x, y, x + 1, y});
            if (y + 1 < g.Size() && g.IsWall(x, y, DIR_DOWN)) walls.insert({x, y, x, y + 1});
        }
    }
    return walls;
}

// The lattice of posts and segments, with the walls placed so far.
struct WallModel {
    int n;
    SegmentSet walls;

    std::pair<Post, Post> Ends(const cSegment& s) const
    {
        if (Upright(s)) return {{s.x1 + 1, s.y1}, {s.x1 + 1, s.y1 + 1}};
        return {{s.x1, s.y1 + 1}, {s.x1 + 1, s.y1 + 1}};
    }
    bool Inner(Post p) const { return p.first > 0 && p.second > 0 && p.first < n && p.second < n; }
    std::vector<cSegment> AtPost(Post p) const
    {
        const int X = p.first, Y = p.second;
        return {{X - 1, Y - 1, X, Y - 1}, {X - 1, Y, X, Y}, {X - 1, Y - 1, X - 1, Y}, {X, Y - 1, X, Y}};
    }
    // An inner post where no segment other than s stands.
    bool OpenEnd(const cSegment& s, Post p) const
    {
        if (!Inner(p)) return false;
        for (const cSegment& o : AtPost(p)) {
            if (!(o == s) && walls.count(o)) return false;
        }
        return true;
    }
    bool HasOpenEnd(const cSegment& s) const
    {
        auto [a, b] = Ends(s);
        return OpenEnd(s, a) || OpenEnd(s, b);
    }
    bool CanPlace(const cSegment& s) const { return !walls.count(s) && HasOpenEnd(s); }
    bool CanGrow(const cSegment& s) const
    {
        if (!HasOpenEnd(s)) return false;
        auto [a, b] = Ends(s);
        for (Post p : {a, b}) {
            if (!Inner(p)) continue;
            for (const cSegment& o : AtPost(p)) {
                if (!(o == s) && CanPlace(o)) return true;
            }
        }
        return false;
    }
    // The segments at the inner ends of s, in the order in which they are offered.
    std::vector<cSegment> Offered(const cSegment& s) const
    {
        const int x = s.x1, y = s.y1;
        if (!Upright(s) && x == 0) return {{0, y, 1, y}, {1, y, 1, y + 1}, {0, y + 1, 1, y + 1}};
        if (!Upright(s) && x == n - 1)
            return {{n - 2, y, n - 1, y}, {n - 2, y, n - 2, y + 1}, {n - 2, y + 1, n - 1, y + 1}};
        if (Upright(s) && y == 0) return {{x, 0, x, 1}, {x, 1, x + 1, 1}, {x + 1, 0, x + 1, 1}};
        if (Upright(s) && y == n - 1)
            return {{x, n - 2, x, n - 1}, {x, n - 2, x + 1, n - 2}, {x + 1, n - 2, x + 1, n - 1}};
        if (!Upright(s))
            return {{x - 1, y, x, y},         {x, y, x + 1, y},         {x - 1, y, x - 1, y + 1},
                    {x + 1, y, x + 1, y + 1}, {x - 1, y + 1, x, y + 1}, {x, y + 1, x + 1, y + 1}};
        return {{x, y - 1, x, y},         {x, y, x, y + 1},         {x, y - 1, x + 1, y - 1},
                {x, y + 1, x + 1, y + 1}, {x + 1, y - 1, x + 1, y}, {x + 1, y, x + 1, y + 1}};
    }
    // Posts that touch a wall or the border.
    bool Touched(Post p) const
    {
        if (!Inner(p)) return true;
        for (const cSegment& o : AtPost(p)) {
            if (walls.count(o)) return true;
        }
        return false;
    }
};

void Remove(std::vector<cSegment>& list, const cSegment& s)
{
    auto it = std::find(list.begin(), list.end(), s);
    if (it != list.end()) list.erase(it);
}

class WallGrower : public testing::Test {
protected:
    cTempWorkDir dir;
};

TEST_F(WallGrower, StartsFromAnOpenFieldWithTheBorderSegmentsListed)
{
    struct Case {
        int n;
        size_t count;
        std::vector<cSegment> first;
    };
    const Case cases[] = {
        {2, 4, {{0, 0, 1, 0}, {0, 1, 1, 1}, {0, 0, 0, 1}, {1, 0, 1, 1}}},
        {3, 8, {{0, 0, 1, 0}, {0, 2, 1, 2}, {1, 0, 2, 0}, {1, 2, 2, 2}, {0, 0, 0, 1}, {2, 0, 2, 1}, {0, 1, 0, 2}, {2, 1, 2, 2}}},
        {5, 16, {{0, 0, 1, 0}, {0, 4, 1, 4}, {1, 0, 2, 0}, {1, 4, 2, 4}}},
        {10, 36, {{0, 0, 1, 0}, {0, 9, 1, 9}, {1, 0, 2, 0}, {1, 9, 2, 9}}},
        {25, 96, {{0, 0, 1, 0}, {0, 24, 1, 24}}},
        {50, 196, {{0, 0, 1, 0}, {0, 49, 1, 49}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("n " + std::to_string(c.n));
        cMG maze(c.n);
        const cGrid& g = maze.GetGrid();
        const std::vector<cSegment> list = Candidates(maze);
        ASSERT_EQ(list.size(), c.count);
        EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), list.begin())) << Names(list);
        // The last entry is the lying segment leaving the right border in the bottom gap.
        EXPECT_TRUE(list.back() == (cSegment{c.n - 1, c.n - 2, c.n - 1, c.n - 1})) << Name(list.back());
        EXPECT_EQ(SegmentSet(list.begin(), list.end()).size(), list.size()) << "listed twice";
        EXPECT_TRUE(PresentWalls(g).empty()) << "only the border stands";
        EXPECT_TRUE(CurrentCells(g).empty());
        for (int x = 0; x < c.n; ++x) {
            for (int y = 0; y < c.n; ++y) {
                EXPECT_TRUE(g.IsVisited(x, y));
                EXPECT_TRUE(g.IsWall(x, y, DIR_UP) == (y == 0));
                EXPECT_TRUE(g.IsWall(x, y, DIR_LEFT) == (x == 0));
            }
        }
    }
}

TEST_F(WallGrower, ASingleCellEndsAtTheFirstStepWithoutDrawing)
{
    const uint32_t seed = 4u;
    SeedRandomWith(seed);
    std::mt19937 reference(seed);
    cMG maze(1);
    EXPECT_TRUE(Candidates(maze).empty());
    maze.GenerateStep();
    EXPECT_EQ(maze.GetPhase(), MAZE_SOLVING);
    EXPECT_TRUE(maze.GetGrid().IsReached(0, 0));
    EXPECT_EQ(RandomU32(), reference());
}

TEST_F(WallGrower, FirstStepPlacesTheDrawnBorderSegment)
{
    for (int n : {2, 5, 10, 25}) {
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            SeedRandomWith(seed);
            std::mt19937 reference(seed);
            cMG maze(n);
            const std::vector<cSegment> start = Candidates(maze);
            const cSegment s = start[reference() % start.size()];
            maze.GenerateStep();
            SCOPED_TRACE("n " + std::to_string(n) + " seed " + std::to_string(seed) + " segment " + Name(s));
            const cGrid& g = maze.GetGrid();
            EXPECT_EQ(PresentWalls(g), SegmentSet{s});
            EXPECT_EQ(CurrentCells(g), (std::set<Cell>{{s.x1, s.y1}, {s.x2, s.y2}}));
            EXPECT_TRUE(s.x1 == 0 || s.y1 == 0 || s.x2 == n - 1 || s.y2 == n - 1) << "touches the border";
            EXPECT_EQ(RandomU32(), reference()) << "the first value already grows";
        }
    }
}

// Two by two: one inner post, so the first step places the only wall; the second draws and
// drops the three other entries one by one; the third ends the generation.
TEST_F(WallGrower, TwoByTwoPlacesOneWallThenDiscardsThenEnds)
{
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SeedRandomWith(seed);
        std::mt19937 reference(seed);
        cMG maze(2);
        const cGrid& g = maze.GetGrid();
        std::vector<cSegment> list = Candidates(maze);
        const cSegment s = list[reference() % list.size()];
        maze.GenerateStep();
        Remove(list, s);  // both its neighbours' ends meet it: it cannot grow further
        EXPECT_EQ(Names(Candidates(maze)), Names(list));
        const std::set<Cell> highlight = {{s.x1, s.y1}, {s.x2, s.y2}};
        EXPECT_EQ(CurrentCells(g), highlight);

        maze.GenerateStep();
        EXPECT_TRUE(Candidates(maze).empty());
        EXPECT_EQ(maze.GetPhase(), MAZE_GENERATING);
        EXPECT_EQ(PresentWalls(g), SegmentSet{s});
        EXPECT_EQ(CurrentCells(g), highlight) << "the discarding step changes nothing on screen";

        maze.GenerateStep();
        EXPECT_EQ(maze.GetPhase(), MAZE_SOLVING);
        EXPECT_TRUE(CurrentCells(g).empty());
        EXPECT_TRUE(g.IsReached(0, 0));
        for (int draw = 0; draw < 3; ++draw) reference();  // one per discarded entry
        EXPECT_EQ(RandomU32(), reference());
    }
}

// Every step of whole runs against the model: which entry each value draws, which entries
// are dropped, where the wall goes, what is offered and listed, and what is highlighted.
TEST_F(WallGrower, EveryStepFollowsTheGrowthRules)
{
    int regrownFromPlaced = 0;
    for (int n : {3, 5, 10, 25}) {
        for (uint32_t seed : {1u, 99u, 5489u}) {
            if (n == 25 && seed != 1u) continue;
            SCOPED_TRACE("n " + std::to_string(n) + " seed " + std::to_string(seed));
            SeedRandomWith(seed);
            std::mt19937 reference(seed);
            cMG maze(n);
            const cGrid& g = maze.GetGrid();
            WallModel model{n, {}};
            std::vector<cSegment> list = Candidates(maze);
            std::set<Cell> highlight;
            int stepsAfterLastWall = -1;
            const size_t allWalls = static_cast<size_t>((n - 1) * (n - 1));

            for (int step = 1; maze.GetPhase() == MAZE_GENERATING; ++step) {
                ASSERT_LE(step, 20 * n * n);
                int phase = MAZE_GENERATING;
                if (list.empty()) {
                    phase = MAZE_SOLVING;
                    highlight.clear();
                }
                while (!list.empty()) {
                    const cSegment s = list[reference() % list.size()];
                    if (!model.CanGrow(s)) {
                        Remove(list, s);
                        continue;
                    }
                    if (model.walls.count(s)) {
                        ++regrownFromPlaced;
                    } else {
                        // A new wall always joins exactly one free post to the walls.
                        auto [a, b] = model.Ends(s);
                        ASSERT_NE(model.Touched(a), model.Touched(b)) << Name(s);
                        model.walls.insert(s);
                    }
                    highlight = {{s.x1, s.y1}, {s.x2, s.y2}};
                    for (const cSegment& o : model.Offered(s)) {
                        if (model.walls.count(o) || std::find(list.begin(), list.end(), o) != list.end()) continue;
                        list.push_back(o);
                        if (!model.CanGrow(o)) Remove(list, o);
                    }
                    if (!model.CanGrow(s)) Remove(list, s);
                    break;
                }

                maze.GenerateStep();
                SCOPED_TRACE("step " + std::to_string(step));
                ASSERT_EQ(maze.GetPhase(), phase);
                ASSERT_EQ(PresentWalls(g), model.walls);
                ASSERT_EQ(Names(Candidates(maze)), Names(list));
                ASSERT_EQ(CurrentCells(g), highlight);
                if (stepsAfterLastWall >= 0) {
                    ++stepsAfterLastWall;
                } else if (model.walls.size() == allWalls) {
                    stepsAfterLastWall = 0;
                }
            }
            EXPECT_EQ(model.walls.size(), allWalls);
            EXPECT_EQ(stepsAfterLastWall, 2) << "one step to discard the rest, one to end";
            for (int X = 1; X < n; ++X) {
                for (int Y = 1; Y < n; ++Y) {
                    EXPECT_TRUE(model.Touched({X, Y})) << "post " << X << "," << Y << " is free";
                }
            }
            EXPECT_TRUE(g.IsReached(0, 0));
            EXPECT_EQ(RandomU32(), reference()) << "one value per draw from the list";
        }
    }
    EXPECT_GT(regrownFromPlaced, 0) << "no run drew an already placed wall that could still grow";
}

}  // namespace
