// The hunt-and-kill generator: its first step, the whole 2 by 2 run, and every step of
// larger runs followed against an independent copy of the random stream.
#include <gtest/gtest.h>

#include "GridInspect.h"

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "app/Random.h"
#include "maze/cHuntKill.h"

namespace {


// Cells are (x, y) pairs, so Row(1, 2) gives (0,1) and (1,1). A hunt step marks the whole row as
// current, which is what this set is compared with.
std::set<Cell> Row(int y, int n)
{
    std::set<Cell> cells;
    for (int x = 0; x < n; ++x) cells.insert({x, y});
    return cells;
}

// Neighbours inside the grid whose visited mark is as asked, listed up, down, left, right.
std::vector<Cell> Neighbours(const cGrid& g, Cell c, bool visited)
{
    // The order is part of the prediction: a random value modulo the number of matches picks an
    // index in this list, so swapping two entries would foretell other cells.
    const Cell order[4] = {{c.first, c.second - 1}, {c.first, c.second + 1}, {c.first - 1, c.second}, {c.first + 1, c.second}};
    std::vector<Cell> out;
    for (const Cell& o : order) {
        // The bounds come first so that IsVisited is not asked about a cell outside the grid.
        if (o.first >= 0 && o.second >= 0 && o.first < g.Size() && o.second < g.Size() &&
            g.IsVisited(o.first, o.second) == visited) {
            out.push_back(o);
        }
    }
    return out;
}

// The first seed from `from` on whose first value has the wanted parity.
uint32_t SeedWithFirstParity(bool odd, uint32_t from)
{
    // There is no upper limit; the search ends at the first match, usually within a few seeds.
    for (uint32_t seed = from;; ++seed) {
        std::mt19937 probe(seed);
        if (((probe() & 1u) != 0) == odd) return seed;
    }
}

class HuntKill : public testing::Test {
protected:
    cTempWorkDir dir;
};

TEST_F(HuntKill, FirstStepWalksDownOnEvenAndRightOnOdd)
{
    for (int n : {2, 3, 5, 10}) {
        for (bool odd : {false, true}) {
            for (uint32_t from : {1u, 1000u, 77777u}) {
                const uint32_t seed = SeedWithFirstParity(odd, from);
                // Seeding comes before the maze is built, so the first step draws the value whose
                // parity was chosen.
                SeedRandomWith(seed);
                cHuntKill maze(n);
                EXPECT_EQ(VisitedCells(maze.GetGrid()), (std::set<Cell>{{0, 0}}));
                EXPECT_TRUE(CurrentCells(maze.GetGrid()).empty());
                maze.GenerateStep();
                // From (0,0) up and left fall outside the grid, leaving down at index 0 and right
                // at index 1. The value modulo 2 therefore picks (0,1) when even and (1,0) when
                // odd.
                const Cell to = odd ? Cell(1, 0) : Cell(0, 1);
                SCOPED_TRACE("n " + std::to_string(n) + " seed " + std::to_string(seed));
                EXPECT_EQ(VisitedCells(maze.GetGrid()), (std::set<Cell>{{0, 0}, to}));
                EXPECT_EQ(OpenWalls(maze.GetGrid()), (std::set<std::pair<Cell, Cell>>{Between({0, 0}, to)}));
                EXPECT_EQ(CurrentCells(maze.GetGrid()), std::set<Cell>{to});
                EXPECT_EQ(maze.GetMode(), HK_WALK);
            }
        }
    }
}

// In a 2 by 2 grid the walk visits every cell in three steps, gets stuck and hunts the two
// complete rows, one step each, and the sixth step ends the generation.
TEST_F(HuntKill, TwoByTwoRunsSixStepsWithThreeDraws)
{
    struct Expected {
        std::set<Cell> current;
        int mode;
        int phase;
    };
    for (bool odd : {false, true}) {
        SCOPED_TRACE(odd ? "first value odd" : "first value even");
        const uint32_t seed = SeedWithFirstParity(odd, 1);
        SeedRandomWith(seed);
        std::mt19937 reference(seed);
        cHuntKill maze(2);
        // Even: down to (0,1), then the only ways on are right to (1,1) and up to (1,0).
        // Odd: right to (1,0), then down to (1,1) and left to (0,1).
        const std::vector<Cell> walk = odd ? std::vector<Cell>{{1, 0}, {1, 1}, {0, 1}}
                                           : std::vector<Cell>{{0, 1}, {1, 1}, {1, 0}};
        // The third step still reports HK_WALK, because being stuck is noticed only when the next
        // step looks for a way on.
        const Expected steps[] = {
            {{walk[0]}, HK_WALK, MAZE_GENERATING},
            {{walk[1]}, HK_WALK, MAZE_GENERATING},
            {{walk[2]}, HK_WALK, MAZE_GENERATING},
            {Row(0, 2), HK_HUNT, MAZE_GENERATING},  // stuck: the same step hunts row 0
            {Row(1, 2), HK_HUNT, MAZE_GENERATING},
            {{}, HK_HUNT, MAZE_SOLVING},
        };
        int i = 0;
        for (const Expected& e : steps) {
            SCOPED_TRACE("step " + std::to_string(++i));
            maze.GenerateStep();
            EXPECT_EQ(CurrentCells(maze.GetGrid()), e.current);
            EXPECT_EQ(maze.GetMode(), e.mode);
            EXPECT_EQ(maze.GetPhase(), e.phase);
        }
        EXPECT_TRUE(maze.GetGrid().IsReached(0, 0));
        const std::set<std::pair<Cell, Cell>> walls = {Between({0, 0}, walk[0]), Between(walk[0], walk[1]),
                                                       Between(walk[1], walk[2])};
        EXPECT_EQ(OpenWalls(maze.GetGrid()), walls);
        // Skipping three values lines the copy up with the program's stream, so one draw too many
        // or too few, for instance in a hunt that finds nothing, makes the next values differ.
        for (int draw = 0; draw < 3; ++draw) reference();
        EXPECT_EQ(RandomU32(), reference()) << "three walk steps, three values";
    }
}

// Every step of whole runs, predicted from the grid before it and the next random value.
TEST_F(HuntKill, EveryStepFollowsTheWalkAndHuntRules)
{
    // These counts guard against seeds that never reach the hunting branches, which would let the
    // test pass without checking them.
    int foundByHunt = 0, huntedAgainFromSameRow = 0;
    for (int n : {3, 5, 10}) {
        for (uint32_t seed : {1u, 2u, 5489u, 424242u}) {
            SCOPED_TRACE("n " + std::to_string(n) + " seed " + std::to_string(seed));
            SeedRandomWith(seed);
            std::mt19937 reference(seed);
            cHuntKill maze(n);
            // This refers to the live grid, so each prediction has to be worked out before
            // GenerateStep changes it.
            const cGrid& g = maze.GetGrid();
            Cell cur = {0, 0};
            bool walking = true;
            // The hunt never goes back to an earlier row. A row is left only when no unvisited
            // cell in it touches a visited one, and with the rows above complete that means it is
            // full.
            int huntStart = 0;
            bool lastWasFind = false;
            for (int step = 1; maze.GetPhase() == MAZE_GENERATING; ++step) {
                // The limit is exact: n * n - 1 steps each join a cell, n steps each find a row
                // complete, and one ends the generation. For n = 3 that is 8 + 3 + 1 = 12.
                ASSERT_LE(step, n * n + n);
                const auto visitedBefore = VisitedCells(g);
                const auto wallsBefore = OpenWalls(g);
                auto visitedAfter = visitedBefore;
                auto wallsAfter = wallsBefore;
                std::set<Cell> current;
                int phase = MAZE_GENERATING;
                const bool afterFind = lastWasFind;
                lastWasFind = false;

                const std::vector<Cell> ways = Neighbours(g, cur, false);
                if (walking && !ways.empty()) {
                    // A value is drawn only when there is a way on, which also keeps the divisor
                    // above zero. With three ways, a value of 7 picks index 1.
                    const Cell next = ways[reference() % ways.size()];
                    visitedAfter.insert(next);
                    wallsAfter.insert(Between(cur, next));
                    current = {next};
                    cur = next;
                } else {
                    // The cell just found had no unvisited neighbour, so the walk ends at once and
                    // the hunt resumes in the row it was found in.
                    if (walking && afterFind) ++huntedAgainFromSameRow;
                    walking = false;
                    // Past the last row the step changes no cell or wall and leaves no current
                    // cell; only the phase moves on.
                    if (huntStart >= n) {
                        phase = MAZE_SOLVING;
                    } else {
                        current = Row(huntStart, n);
                        int found = -1;
                        // The scan stops at the leftmost cell that can be joined.
                        for (int x = 0; x < n && found < 0; ++x) {
                            if (!g.IsVisited(x, huntStart) && !Neighbours(g, {x, huntStart}, true).empty()) found = x;
                        }
                        if (found >= 0) {
                            const Cell cell = {found, huntStart};
                            const std::vector<Cell> joins = Neighbours(g, cell, true);
                            // Joining draws a value even when there is just one visited neighbour,
                            // so the copy must draw here too.
                            const Cell to = joins[reference() % joins.size()];
                            visitedAfter.insert(cell);
                            wallsAfter.insert(Between(cell, to));
                            // The walk restarts from the found cell on the next step, while
                            // huntStart stays, since the row may hold more unvisited cells.
                            cur = cell;
                            walking = true;
                            lastWasFind = true;
                            ++foundByHunt;
                        } else {
                            ++huntStart;
                        }
                    }
                }

                maze.GenerateStep();
                SCOPED_TRACE("step " + std::to_string(step));
                // A mismatch stops the test, because later predictions build on cur and huntStart,
                // which would no longer match the maze.
                ASSERT_EQ(maze.GetPhase(), phase);
                ASSERT_EQ(VisitedCells(g), visitedAfter);
                ASSERT_EQ(OpenWalls(g), wallsAfter);
                ASSERT_EQ(CurrentCells(g), current);
                if (phase == MAZE_GENERATING) {
                    ASSERT_EQ(maze.GetMode(), walking ? HK_WALK : HK_HUNT);
                }
            }
            EXPECT_TRUE(g.IsReached(0, 0));
            EXPECT_EQ(RandomU32(), reference()) << "a value only for each cell joined";
        }
    }
    EXPECT_GT(foundByHunt, 0);
    EXPECT_GT(huntedAgainFromSameRow, 0) << "no run found a cell that had no way on";
}

}  // namespace
