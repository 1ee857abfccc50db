// The binary-tree generator, step by step against the random values it must draw.
#include <gtest/gtest.h>

#include "GridInspect.h"

#include <random>
#include <set>
#include <string>
#include <utility>

#include "TestSupport.h"
#include "app/Random.h"
#include "maze/cBinary.h"

namespace {


class BinaryTree : public testing::Test {
protected:
    cTempWorkDir dir;
};

TEST_F(BinaryTree, HighlightRunsOneCellAheadInReadingOrder)
{
    SeedRandomWith(99u);
    cBinary maze(5);
    EXPECT_TRUE(CurrentCells(maze.GetGrid()).empty());
    EXPECT_FALSE(maze.GetGrid().IsVisited(0, 0));
    maze.GenerateStep();
    EXPECT_TRUE(maze.GetGrid().IsVisited(0, 0));
    EXPECT_EQ(CurrentCells(maze.GetGrid()), (std::set<Cell>{{1, 0}}));
    EXPECT_TRUE(OpenWalls(maze.GetGrid()).empty()) << "the start cell keeps all its walls";
    // With the step above this makes five, which visits x 0 to 4 of row 0 in a maze of width 5, so
    // the highlight wraps to (0, 1).
    for (int i = 0; i < 4; ++i) maze.GenerateStep();
    EXPECT_EQ(CurrentCells(maze.GetGrid()), (std::set<Cell>{{0, 1}}));
    EXPECT_FALSE(maze.GetGrid().IsVisited(0, 1));
    EXPECT_TRUE(maze.GetGrid().IsVisited(4, 0));
}

// Every step against an independent copy of the random stream: an odd value opens the left
// side (the top one in column 0), an even value the top side (the left one in row 0).
TEST_F(BinaryTree, EachStepOpensTheSideItsValueChooses)
{
    // Which (parity, place) combinations the runs went through, so every rule was exercised.
    std::set<std::pair<bool, int>> seen;
    for (int n : {2, 5, 10}) {
        for (uint32_t seed : {1u, 5489u, 31337u}) {
            SCOPED_TRACE("n " + std::to_string(n) + " seed " + std::to_string(seed));
            SeedRandomWith(seed);
            // Seeded like the program's own stream, so it foretells the value of each step,
            // provided that constructing the maze draws nothing.
            std::mt19937 reference(seed);
            cBinary maze(n);
            const cGrid& g = maze.GetGrid();
            for (int y = 0; y < n; ++y) {
                for (int x = 0; x < n; ++x) {
                    ASSERT_EQ(maze.GetPhase(), MAZE_GENERATING);
                    const auto before = OpenWalls(g);
                    // A value is taken for the start cell too, although no wall opens there.
                    // Leaving it out would shift the parity for each cell after it.
                    const bool odd = (reference() & 1u) != 0;
                    maze.GenerateStep();

                    auto expected = before;
                    // 0 is the start cell, 1 the rest of row 0, 2 the rest of column 0, and 3 a
                    // cell with neighbours both to the left and above.
                    const int place = (x == 0 && y == 0) ? 0 : y == 0 ? 1 : x == 0 ? 2 : 3;
                    seen.insert({odd, place});
                    // Row 0 goes left whatever the value; elsewhere the parity decides only in
                    // place 3. For cell (2, 1) an odd value opens the wall to (1, 1), an even one
                    // the wall to (2, 0).
                    const bool left = place == 1 || (place == 3 && odd);
                    if (place == 1 || place == 3) {
                        if (left) expected.insert(Between({x - 1, y}, {x, y}));
                        else expected.insert(Between({x, y - 1}, {x, y}));
                    } else if (place == 2) {
                        expected.insert(Between({x, y - 1}, {x, y}));
                    }
                    ASSERT_EQ(OpenWalls(g), expected) << "cell " << x << "," << y << (odd ? " odd" : " even");
                    EXPECT_TRUE(g.IsVisited(x, y));
                    const bool last = x == n - 1 && y == n - 1;
                    if (!last) {
                        // In a maze of width 5, (3, 0) is followed by (4, 0), and (4, 0) by (0,
                        // 1).
                        const Cell next = x + 1 < n ? Cell(x + 1, y) : Cell(0, y + 1);
                        EXPECT_EQ(CurrentCells(g), std::set<Cell>{next});
                        EXPECT_FALSE(g.IsVisited(next.first, next.second));
                    }
                }
            }
            EXPECT_EQ(maze.GetPhase(), MAZE_SOLVING);
            EXPECT_TRUE(CurrentCells(g).empty());
            EXPECT_TRUE(g.IsReached(0, 0));
            // Both streams give the same next value only if the maze drew as often as the
            // reference, 25 times for n = 5.
            EXPECT_EQ(RandomU32(), reference()) << "exactly one value per step";
        }
    }
    // Two parities times four places. The seeds are fixed, so the coverage is the same in each
    // run.
    EXPECT_EQ(seen.size(), 8u) << "not every parity met every kind of cell";
}

}  // namespace
