// Prim's generator: its first step, and every step of whole runs followed against an
// independent copy of the random stream, including the dropping of used-up list entries.
#include <gtest/gtest.h>

#include "GridInspect.h"

#include <random>
#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/Random.h"
#include "maze/cPrims.h"

namespace {


// Unvisited neighbours inside the grid, listed up, down, left, right; `extra` counts as visited.
std::vector<Cell> UnvisitedNeighbours(const cGrid& g, Cell c, const std::set<Cell>& extra = {})
{
    const Cell order[4] = {{c.first, c.second - 1}, {c.first, c.second + 1}, {c.first - 1, c.second}, {c.first + 1, c.second}};
    std::vector<Cell> out;
    for (const Cell& o : order) {
        if (o.first >= 0 && o.second >= 0 && o.first < g.Size() && o.second < g.Size() &&
            !g.IsVisited(o.first, o.second) && !extra.count(o)) {
            out.push_back(o);
        }
    }
    return out;
}

class Prims : public testing::Test {
protected:
    cTempWorkDir dir;
};

TEST_F(Prims, FirstStepGrowsFromTheStartCellAndTheSecondValueChooses)
{
    int down = 0, right = 0;
    for (int n : {2, 3, 5, 25}) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            SeedRandomWith(seed);
            std::mt19937 reference(seed);
            cPrims maze(n);
            EXPECT_EQ(maze.GetActive(), (std::vector<Cell>{{0, 0}}));
            EXPECT_TRUE(maze.GetGrid().IsVisited(0, 0));
            EXPECT_TRUE(CurrentCells(maze.GetGrid()).empty());
            maze.GenerateStep();
            reference();  // picks the only entry, whatever it is
            const bool odd = (reference() & 1u) != 0;
            const Cell added = odd ? Cell(1, 0) : Cell(0, 1);
            (odd ? right : down)++;
            SCOPED_TRACE("n " + std::to_string(n) + " seed " + std::to_string(seed));
            EXPECT_EQ(maze.GetActive(), (std::vector<Cell>{{0, 0}, added}));
            EXPECT_EQ(OpenWalls(maze.GetGrid()), (std::set<std::pair<Cell, Cell>>{Between({0, 0}, added)}));
            EXPECT_EQ(CurrentCells(maze.GetGrid()), std::set<Cell>{added});
            EXPECT_TRUE(maze.GetGrid().IsVisited(added.first, added.second));
            EXPECT_EQ(RandomU32(), reference()) << "two values for the first step";
        }
    }
    EXPECT_GT(down, 0);
    EXPECT_GT(right, 0);
}

// Each step predicted from the list and the grid before it: draw an entry, drop it and draw
// again while it has no unvisited neighbour, join one of its unvisited neighbours with a
// second value, append the new cell, and drop the grown-from entry once it is used up.
TEST_F(Prims, EveryStepFollowsTheListRules)
{
    int droppedWhenDrawn = 0, droppedAfterGrowing = 0, listedWithoutWayOn = 0;
    for (int n : {2, 3, 5, 10}) {
        for (uint32_t seed : {1u, 7u, 5489u, 20261216u}) {
            SCOPED_TRACE("n " + std::to_string(n) + " seed " + std::to_string(seed));
            SeedRandomWith(seed);
            std::mt19937 reference(seed);
            cPrims maze(n);
            const cGrid& g = maze.GetGrid();
            for (int step = 1; maze.GetPhase() == MAZE_GENERATING; ++step) {
                ASSERT_LE(step, n * n);
                std::vector<Cell> active = maze.GetActive();
                auto walls = OpenWalls(g);
                std::set<Cell> current = CurrentCells(g);
                int phase = MAZE_GENERATING;
                Cell joined = {-1, -1};

                size_t index = 0;
                for (;;) {
                    if (active.empty()) {
                        phase = MAZE_SOLVING;
                        current.clear();
                        break;
                    }
                    index = reference() % active.size();
                    if (!UnvisitedNeighbours(g, active[index]).empty()) break;
                    active.erase(active.begin() + static_cast<long>(index));
                    ++droppedWhenDrawn;
                }
                if (phase == MAZE_GENERATING) {
                    const Cell from = active[index];
                    const std::vector<Cell> ways = UnvisitedNeighbours(g, from);
                    joined = ways[reference() % ways.size()];
                    active.push_back(joined);
                    walls.insert(Between(from, joined));
                    current = {joined};
                    if (UnvisitedNeighbours(g, joined, {joined}).empty()) ++listedWithoutWayOn;
                    if (UnvisitedNeighbours(g, from, {joined}).empty()) {
                        active.erase(active.begin() + static_cast<long>(index));
                        ++droppedAfterGrowing;
                    }
                }

                maze.GenerateStep();
                SCOPED_TRACE("step " + std::to_string(step));
                ASSERT_EQ(maze.GetPhase(), phase);
                ASSERT_EQ(maze.GetActive(), active);
                ASSERT_EQ(OpenWalls(g), walls);
                ASSERT_EQ(CurrentCells(g), current);
                if (phase == MAZE_GENERATING) {
                    ASSERT_TRUE(g.IsVisited(joined.first, joined.second));
                }
            }
            EXPECT_TRUE(maze.GetActive().empty());
            EXPECT_TRUE(g.IsReached(0, 0));
            EXPECT_EQ(RandomU32(), reference()) << "one value per draw from the list and one per join";
        }
    }
    // Every rule of the list was exercised.
    EXPECT_GT(droppedWhenDrawn, 0);
    EXPECT_GT(droppedAfterGrowing, 0);
    EXPECT_GT(listedWithoutWayOn, 0);
}

}  // namespace
