// The wall-growing generator: its starting list, its first step, the whole 2 by 2 run,
// hand-worked traces of the order in which grown segments offer their neighbours and of a
// whole 3 by 3 run, and every step of larger runs followed against a model of posts and
// segments kept by the test itself, with an independent copy of the random stream.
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
    // The segments that meet s at its inner ends, other than s: what a grown s offers, in
    // whatever order (the order itself is pinned by the hand-worked traces below).
    SegmentSet MeetingAtInnerEnds(const cSegment& s) const
    {
        SegmentSet meeting;
        auto [a, b] = Ends(s);
        for (Post p : {a, b}) {
            if (!Inner(p)) continue;
            for (const cSegment& o : AtPost(p)) {
                if (!(o == s)) meeting.insert(o);
            }
        }
        return meeting;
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

// Hand-worked traces. U(x, y) is the upright right side of cell (x, y), (x, y, x+1, y); L(x, y)
// the lying bottom side, (x, y, x, y+1). A post (X, Y) is the top-left corner of cell (X, Y);
// U(x, y) runs from post (x+1, y) to (x+1, y+1), L(x, y) from (x, y+1) to (x+1, y+1). The
// random values are the MT19937 outputs for the seed; an entry is drawn at index value mod
// the list's length.
cSegment U(int x, int y)
{
    return {x, y, x + 1, y};
}

cSegment L(int x, int y)
{
    return {x, y, x, y + 1};
}

// The order of offering is only seen where a step lists new entries: neighbours already
// listed or present are skipped. In a 4 by 4 grid the middle segment of each border kind
// has three inner neighbours, all new at the first step; a second step that grows one of
// those towards the centre post (2, 2) lists the three segments at its free end, which
// shows the order of the neighbours at one end of an inner segment. The four cases cover
// every kind of segment and both ends of both inner kinds.
//
// The starting list of 12: [0] U(0,0) [1] U(0,3) [2] U(1,0) [3] U(1,3) [4] U(2,0) [5] U(2,3)
// [6] L(0,0) [7] L(3,0) [8] L(0,1) [9] L(3,1) [10] L(0,2) [11] L(3,2). After the first step
// it holds 15 (the grown segment can still grow), so the second value is taken mod 15; in
// every case it is 13, the middle of the three new entries.
//
// Seed 432: 3881192582 mod 12 = 2, U(1,0), top row, x 1: (x,0,x,1) = L(1,0), (x,1,x+1,1) =
//   U(1,1), (x+1,0,x+1,1) = L(2,0); each has a free end at post (1,1), (2,2) or (3,1).
//   2589524608 mod 15 = 13, U(1,1), an inner upright hanging from post (2,1), free at (2,2).
//   Its neighbours: L(1,0) listed, L(1,1) new, U(1,0) present, U(1,2) new, L(2,0) listed,
//   L(2,1) new: the second, fourth and sixth, the three at its lower end.
// Seed 8: 3751350723 mod 12 = 3, U(1,3), bottom row, x 1: (x,n-2,x,n-1) = L(1,2),
//   (x,n-2,x+1,n-2) = U(1,2), (x+1,n-2,x+1,n-1) = L(2,2). 47736148 mod 15 = 13, U(1,2),
//   standing on post (2,3), free at (2,2): L(1,1) new, L(1,2) listed, U(1,1) new, U(1,3)
//   present, L(2,1) new, L(2,2) listed: the first, third and fifth, at its upper end.
// Seed 405: 3013277684 mod 12 = 8, L(0,1), left column, y 1: (0,y,1,y) = U(0,1),
//   (1,y,1,y+1) = L(1,1), (0,y+1,1,y+1) = U(0,2). 499536493 mod 15 = 13, L(1,1), leaving post
//   (1,2), free at (2,2): U(0,1) listed, U(1,1) new, L(0,1) present, L(2,1) new, U(0,2)
//   listed, U(1,2) new: the second, fourth and sixth, at its right end.
// Seed 371: 2880881613 mod 12 = 9, L(3,1), right column, y 1: (n-2,y,n-1,y) = U(2,1),
//   (n-2,y,n-2,y+1) = L(2,1), (n-2,y+1,n-1,y+1) = U(2,2). 778542673 mod 15 = 13, L(2,1),
//   leaving post (3,2), free at (2,2): U(1,1) new, U(2,1) listed, L(1,1) new, L(3,1)
//   present, U(1,2) new, U(2,2) listed: the first, third and fifth, at its left end.
TEST_F(WallGrower, OffersTheNeighboursOfEachKindInTheirFixedOrder)
{
    struct Grown {
        cSegment segment;
        std::vector<cSegment> listedAfter;  // appended to the list, in this order
    };
    struct Case {
        uint32_t seed;
        Grown first;
        Grown second;
    };
    const Case cases[] = {
        {432, {U(1, 0), {L(1, 0), U(1, 1), L(2, 0)}}, {U(1, 1), {L(1, 1), U(1, 2), L(2, 1)}}},
        {8, {U(1, 3), {L(1, 2), U(1, 2), L(2, 2)}}, {U(1, 2), {L(1, 1), U(1, 1), L(2, 1)}}},
        {405, {L(0, 1), {U(0, 1), L(1, 1), U(0, 2)}}, {L(1, 1), {U(1, 1), L(2, 1), U(1, 2)}}},
        {371, {L(3, 1), {U(2, 1), L(2, 1), U(2, 2)}}, {L(2, 1), {U(1, 1), L(1, 1), U(1, 2)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        SeedRandomWith(c.seed);
        cMG maze(4);
        const cGrid& g = maze.GetGrid();
        SegmentSet walls;
        std::vector<cSegment> before = Candidates(maze);
        for (const Grown& grown : {c.first, c.second}) {
            maze.GenerateStep();
            const cSegment& s = grown.segment;
            walls.insert(s);
            EXPECT_EQ(PresentWalls(g), walls) << "grew " << Name(s);
            EXPECT_EQ(CurrentCells(g), (std::set<Cell>{{s.x1, s.y1}, {s.x2, s.y2}}));
            const std::vector<cSegment> after = Candidates(maze);
            ASSERT_EQ(after.size(), before.size() + 3) << Names(after);
            EXPECT_EQ(Names({after.begin(), after.begin() + before.size()}), Names(before));
            EXPECT_EQ(Names({after.begin() + before.size(), after.end()}), Names(grown.listedAfter));
            before = after;
        }
    }
}

// A whole 3 by 3 run from seed 5489, worked out by hand: four inner posts (1,1), (2,1),
// (1,2), (2,2), so four walls. Start: [U(0,0) U(0,2) U(1,0) U(1,2) L(0,0) L(2,0) L(0,1) L(2,1)].
// 1. 3499211612 mod 8 = 4: L(0,0), left column, free post (1,1). Offers U(0,0) (listed),
//    L(1,0), U(0,1): both new, each still free at (2,1) or (1,2), so appended in that order.
//    L(0,0) stays: L(1,0) can still be placed at (2,1).
// 2. 581869302 mod 10 = 2: U(1,0), top row, free post (2,1). Offers L(1,0) (listed), U(1,1)
//    (new, free at (2,2)), L(2,0) (listed). L(1,0) now touches walls at both ends.
// 3. 3890346734 mod 11 = 10: U(1,1), inner upright hanging from (2,1), free at (2,2).
//    Offers L(1,0) listed, L(1,1) new (free at (1,2)), U(1,0) present, U(1,2), L(2,0),
//    L(2,1) listed.
// 4. 3586334585 mod 12 = 5: L(2,0), both ends closed: dropped. 545404204 mod 11 = 4: L(0,0),
//    already a wall, and U(0,1) at its end (1,1) can still be placed at (1,2): it grows
//    again, placing nothing, the highlight back on (0,0) and (0,1), all three offers listed.
// 5. 4161255391 mod 11 = 7: L(1,0), dropped. 3922919429 mod 10 = 9: L(1,1), free at (1,2):
//    the fourth wall; every offer is listed or present; it cannot grow, so it is dropped.
// 6. The nine entries left are drawn (nine values) and dropped; nothing changes on screen.
// 7. The list is empty: generation ends, nothing highlighted, (0, 0) reached.
TEST_F(WallGrower, ThreeByThreeRunFromSeed5489)
{
    struct Step {
        std::vector<cSegment> list;
        SegmentSet walls;
        std::set<Cell> highlight;
    };
    const Step steps[] = {
        {{U(0, 0), U(0, 2), U(1, 0), U(1, 2), L(0, 0), L(2, 0), L(0, 1), L(2, 1), L(1, 0), U(0, 1)},
         {L(0, 0)},
         {{0, 0}, {0, 1}}},
        {{U(0, 0), U(0, 2), U(1, 0), U(1, 2), L(0, 0), L(2, 0), L(0, 1), L(2, 1), L(1, 0), U(0, 1), U(1, 1)},
         {L(0, 0), U(1, 0)},
         {{1, 0}, {2, 0}}},
        {{U(0, 0), U(0, 2), U(1, 0), U(1, 2), L(0, 0), L(2, 0), L(0, 1), L(2, 1), L(1, 0), U(0, 1), U(1, 1), L(1, 1)},
         {L(0, 0), U(1, 0), U(1, 1)},
         {{1, 1}, {2, 1}}},
        {{U(0, 0), U(0, 2), U(1, 0), U(1, 2), L(0, 0), L(0, 1), L(2, 1), L(1, 0), U(0, 1), U(1, 1), L(1, 1)},
         {L(0, 0), U(1, 0), U(1, 1)},
         {{0, 0}, {0, 1}}},
        {{U(0, 0), U(0, 2), U(1, 0), U(1, 2), L(0, 0), L(0, 1), L(2, 1), U(0, 1), U(1, 1)},
         {L(0, 0), U(1, 0), U(1, 1), L(1, 1)},
         {{1, 1}, {1, 2}}},
        {{}, {L(0, 0), U(1, 0), U(1, 1), L(1, 1)}, {{1, 1}, {1, 2}}},
    };
    SeedRandomWith(5489);
    cMG maze(3);
    const cGrid& g = maze.GetGrid();
    int number = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(++number));
        maze.GenerateStep();
        ASSERT_EQ(Names(Candidates(maze)), Names(step.list));
        EXPECT_EQ(PresentWalls(g), step.walls);
        EXPECT_EQ(CurrentCells(g), step.highlight);
        EXPECT_EQ(maze.GetPhase(), MAZE_GENERATING);
    }
    maze.GenerateStep();
    EXPECT_EQ(maze.GetPhase(), MAZE_SOLVING);
    EXPECT_TRUE(CurrentCells(g).empty());
    EXPECT_TRUE(g.IsReached(0, 0));
    // Sixteen values were drawn: 1 + 1 + 1 + 2 + 2 + 9. The seventeenth comes next.
    EXPECT_EQ(RandomU32(), 4112460519u);
}

// Every step of whole runs against the model: which entry each value draws, which entries
// are dropped, where the wall goes, which new entries are listed, and what is highlighted.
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
                SegmentSet appended;  // what the step must add to the list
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
                    for (const cSegment& o : model.MeetingAtInnerEnds(s)) {
                        const bool listed = std::find(list.begin(), list.end(), o) != list.end();
                        if (!model.walls.count(o) && !listed && model.CanGrow(o)) appended.insert(o);
                    }
                    if (!model.CanGrow(s)) Remove(list, s);
                    break;
                }

                maze.GenerateStep();
                SCOPED_TRACE("step " + std::to_string(step));
                ASSERT_EQ(maze.GetPhase(), phase);
                ASSERT_EQ(PresentWalls(g), model.walls);
                // The entries kept stay in their order; the new ones go to the end (in the
                // order of the neighbour table, which the hand-worked traces pin).
                const std::vector<cSegment> now = Candidates(maze);
                ASSERT_EQ(now.size(), list.size() + appended.size()) << Names(now);
                ASSERT_EQ(Names({now.begin(), now.begin() + list.size()}), Names(list));
                ASSERT_EQ(SegmentSet(now.begin() + list.size(), now.end()), appended) << Names(now);
                list = now;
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
