// The grid's model: walls stored once per pair of cells, the border that never opens,
// the answer codes, cells outside the grid, neighbour queries, the random neighbour and
// the marks, and the list of changed cells that its view repaints.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "app/Random.h"
#include "maze/cGrid.h"

namespace {

using Cell = std::pair<int, int>;

// OpenSides and the outside-cell test walk these four. The wall-between test also relies on their
// values: opposite directions lie two apart, with the lower pair at 2 or below.
const int kDirections[4] = {DIR_UP, DIR_RIGHT, DIR_DOWN, DIR_LEFT};

// Every side of every cell that reads as open.
std::set<std::pair<Cell, int>> OpenSides(const cGrid& g)
{
    // A wall stored once but seen from two cells gives two entries here, one per side. An empty
    // result therefore means that every side of every cell inside reads as closed.
    std::set<std::pair<Cell, int>> open;
    for (int x = 0; x < g.Size(); ++x) {
        for (int y = 0; y < g.Size(); ++y) {
            for (int d : kDirections) {
                if (!g.IsWall(x, y, d)) {
                    open.insert({{x, y}, d});
                }
            }
        }
    }
    return open;
}

// Each test gets its own fixture and so a fresh, fully walled 5 by 5 grid. The members are built
// in the order declared, so the working directory is in place before the grid is constructed and
// outlives it.
class GridTest : public testing::Test {
protected:
    cTempWorkDir dir;  // no pictures: the model reads no file
    cGrid grid{5};
};

TEST_F(GridTest, ANewGridHasEveryWall)
{
    EXPECT_EQ(grid.Size(), 5);
    EXPECT_TRUE(OpenSides(grid).empty());
}

// Answer 1 marks a border side. It comes back for closing as well as for opening, so the answer
// depends on where the side lies and not on whether the request would have changed anything.
TEST_F(GridTest, BorderSidesNeverOpen)
{
    struct Case {
        int x, y, direction;
    };
    // The corners appear with both of their outer sides, because a corner cell has two borders and
    // each must be refused by itself.
    const Case cases[] = {
        {0, 0, DIR_UP},    {3, 0, DIR_UP},    {4, 0, DIR_RIGHT}, {4, 2, DIR_RIGHT}, {1, 4, DIR_DOWN},
        {4, 4, DIR_DOWN},  {0, 3, DIR_LEFT},  {0, 0, DIR_LEFT},  {4, 4, DIR_RIGHT},
    };
    for (const Case& c : cases) {
        for (bool present : {false, true}) {
            EXPECT_EQ(grid.SetWall(c.x, c.y, c.direction, present), 1)
                << c.x << "," << c.y << " side " << c.direction << " present " << present;
            EXPECT_TRUE(grid.IsWall(c.x, c.y, c.direction));
        }
    }
    EXPECT_TRUE(OpenSides(grid).empty());
}

TEST_F(GridTest, EachInnerWallIsSharedByItsTwoCells)
{
    struct Case {
        int x, y, direction;  // the side that is opened
        int ox, oy, otherDirection;  // the same wall seen from the other cell
    };
    const Case cases[] = {
        {2, 3, DIR_RIGHT, 3, 3, DIR_LEFT},
        {2, 3, DIR_DOWN, 2, 4, DIR_UP},
        {2, 3, DIR_UP, 2, 2, DIR_DOWN},
        {2, 3, DIR_LEFT, 1, 3, DIR_RIGHT},
        {0, 0, DIR_RIGHT, 1, 0, DIR_LEFT},
        {4, 3, DIR_DOWN, 4, 4, DIR_UP},
    };
    for (const Case& c : cases) {
        // A fresh grid for each case, so that the comparison below sees only the one wall this
        // case opened.
        cGrid g(5);
        EXPECT_EQ(g.SetWall(c.x, c.y, c.direction, false), 0);
        // For the first case, opening (2, 3) to the right must give exactly {(2, 3) right, (3, 3)
        // left}. Comparing whole sets also catches a wall opened somewhere else by mistake.
        const std::set<std::pair<Cell, int>> expected = {{{c.x, c.y}, c.direction}, {{c.ox, c.oy}, c.otherDirection}};
        EXPECT_EQ(OpenSides(g), expected) << "opening " << c.x << "," << c.y << " side " << c.direction;
        // Closing it from the other side closes the same wall.
        EXPECT_EQ(g.SetWall(c.ox, c.oy, c.otherDirection, true), 0);
        EXPECT_TRUE(OpenSides(g).empty());
    }
}

// An unknown direction gets the same answer 0 as a wall that was really set, and IsWall reads it
// as no wall. Neither answer tells a caller that the direction was bad, so the unchanged grid is
// checked through the four real directions.
TEST_F(GridTest, UnknownDirectionsAnswerZeroAndChangeNothing)
{
    for (int direction : {0, 5, -1, 99}) {
        EXPECT_EQ(grid.SetWall(2, 2, direction, false), 0) << direction;
        EXPECT_FALSE(grid.IsWall(2, 2, direction)) << direction;
    }
    EXPECT_TRUE(OpenSides(grid).empty());
}

TEST_F(GridTest, CellsOutsideTheGridAreIgnored)
{
    struct Case {
        int x, y, direction;
    };
    // Each names a wall that, inside, would be shared with a border cell of the grid.
    const Case cases[] = {
        {-1, 2, DIR_RIGHT}, {5, 2, DIR_LEFT}, {2, -1, DIR_DOWN}, {2, 5, DIR_UP}, {5, 5, DIR_UP}, {-1, -1, DIR_DOWN},
    };
    for (const Case& c : cases) {
        // SetWall answers 0 for a cell outside, although it does nothing, whereas SetWallBetween
        // answers 1 when one of its cells is outside.
        EXPECT_EQ(grid.SetWall(c.x, c.y, c.direction, false), 0) << c.x << "," << c.y;
        // Outside the grid there is no wall on any side, so a false from IsWall means an open side
        // only for a cell inside.
        for (int d : kDirections) {
            EXPECT_FALSE(grid.IsWall(c.x, c.y, d)) << c.x << "," << c.y << " side " << d;
        }
        grid.SetVisited(c.x, c.y);
        grid.SetCurrent(c.x, c.y);
        grid.SetReached(c.x, c.y);
        // The link written is (3, 4), with neither part zero, so the zeros read back below show
        // that it was not stored.
        grid.SetPrevious(c.x, c.y, 3, 4);
        EXPECT_FALSE(grid.IsVisited(c.x, c.y));
        EXPECT_FALSE(grid.IsCurrent(c.x, c.y));
        EXPECT_FALSE(grid.IsReached(c.x, c.y));
        EXPECT_EQ(grid.PreviousX(c.x, c.y), 0);
        EXPECT_EQ(grid.PreviousY(c.x, c.y), 0);
    }
    EXPECT_TRUE(OpenSides(grid).empty());
    // The inner cells are searched too, because a mark meant for an outside cell could land on an
    // inside one if the coordinates were turned into an index unchecked.
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            EXPECT_FALSE(grid.IsVisited(x, y) || grid.IsCurrent(x, y) || grid.IsReached(x, y));
        }
    }
}

TEST_F(GridTest, SetWallBetweenAnswerCodes)
{
    struct Case {
        int x1, y1, x2, y2;
        int expected;
        int direction;  // side of the first cell that opens when the answer is 0
    };
    // The codes are 0 for done, 1 for a cell outside, 2 for twice the same cell and 3 for cells
    // that are not side by side. Outside takes precedence: (-1, 0) with itself answers 1 and not
    // 2, and (5, 5) with (4, 4) answers 1 and not 3.
    const Case cases[] = {
        {0, 0, 1, 1, 3, 0},  {2, 2, 2, 2, 2, 0},  {0, 0, -1, 0, 1, 0}, {0, 0, 0, 2, 3, 0},
        {0, 0, 5, 0, 1, 0},  {4, 4, 4, 5, 1, 0},  {-1, 0, -1, 0, 1, 0}, {5, 5, 4, 4, 1, 0},
        {0, 0, 2, 1, 3, 0},  {3, 1, 2, 2, 3, 0},  {0, 4, 4, 4, 3, 0},
        {1, 0, 0, 0, 0, DIR_LEFT}, {2, 2, 3, 2, 0, DIR_RIGHT}, {2, 2, 1, 2, 0, DIR_LEFT},
        {2, 2, 2, 3, 0, DIR_DOWN}, {2, 2, 2, 1, 0, DIR_UP},    {4, 4, 4, 3, 0, DIR_UP},
    };
    for (const Case& c : cases) {
        cGrid g(5);
        EXPECT_EQ(g.SetWallBetween(c.x1, c.y1, c.x2, c.y2, false), c.expected)
            << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
        std::set<std::pair<Cell, int>> open = OpenSides(g);
        if (c.expected != 0) {
            EXPECT_TRUE(open.empty()) << "a refused call changed a wall";
            continue;
        }
        // One opened wall reads as two open sides. With the count fixed at two, the checks on the
        // first cell's side and on the second cell's opposite side account for both.
        EXPECT_EQ(open.size(), 2u);
        EXPECT_EQ(open.count({{c.x1, c.y1}, c.direction}), 1u) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
        // This turns a direction into its opposite: 1 becomes 3 and 4 becomes 2. Renumbering the
        // direction constants would break it.
        EXPECT_FALSE(g.IsWall(c.x2, c.y2, c.direction <= 2 ? c.direction + 2 : c.direction - 2));
        // And the same call with present true puts it back.
        EXPECT_EQ(g.SetWallBetween(c.x1, c.y1, c.x2, c.y2, true), 0);
        EXPECT_TRUE(OpenSides(g).empty());
    }
}

TEST_F(GridTest, NeighbourQueriesLookOnlyAtTheFourNeighboursInsideTheGrid)
{
    struct Case {
        int x, y;
        std::vector<Cell> visited;
        bool hasUnvisited, hasVisited;
    };
    // The two answers are separate questions and not each other's inverse: with one of two
    // neighbours visited both are true, as in the second case.
    const Case cases[] = {
        {0, 0, {}, true, false},
        {0, 0, {{1, 0}}, true, true},
        {0, 0, {{1, 0}, {0, 1}}, false, true},  // the sides outside the grid do not count as unvisited
        {0, 0, {{0, 0}, {1, 1}}, true, false},  // neither the cell itself nor a diagonal counts
        {4, 4, {{4, 3}, {3, 4}}, false, true},
        {2, 2, {{2, 1}, {2, 3}, {1, 2}}, true, true},
        {2, 2, {{2, 1}, {2, 3}, {1, 2}, {3, 2}}, false, true},
        {2, 2, {{1, 1}, {3, 3}, {1, 3}, {3, 1}, {2, 2}, {0, 2}, {2, 0}}, true, false},
        {4, 2, {{4, 1}, {4, 3}, {3, 2}}, false, true},
    };
    for (const Case& c : cases) {
        cGrid g(5);
        for (auto [x, y] : c.visited) {
            g.SetVisited(x, y);
        }
        EXPECT_EQ(g.HasUnvisitedNeighbour(c.x, c.y), c.hasUnvisited) << c.x << "," << c.y;
        EXPECT_EQ(g.HasVisitedNeighbour(c.x, c.y), c.hasVisited) << c.x << "," << c.y;
    }
}

// One situation for RandomNeighbour: the cell asked about, the cells visited beforehand, which
// kind of neighbour is wanted and the neighbours that qualify. The name becomes part of the test's
// name, so it must be unique and hold only letters and digits.
struct NeighbourCase {
    const char* name;
    int x, y;
    std::vector<Cell> visitedCells;
    bool wantVisited;
    std::vector<Cell> candidates;  // in the order up, down, left, right
};

// The order of each candidate list matters, because the draw is used as an index into it. For the
// top left corner, up and left fall outside, which leaves down (0, 1) before right (1, 0).
std::vector<NeighbourCase> NeighbourCases()
{
    return {
        {"CentreAllFour", 2, 2, {}, false, {{2, 1}, {2, 3}, {1, 2}, {3, 2}}},
        {"TopLeftCorner", 0, 0, {}, false, {{0, 1}, {1, 0}}},
        {"BottomRightCorner", 4, 4, {}, false, {{4, 3}, {3, 4}}},
        {"RightEdge", 4, 2, {}, false, {{4, 1}, {4, 3}, {3, 2}}},
        {"CentreVisitedOnes", 2, 2, {{2, 3}, {3, 2}, {2, 1}}, true, {{2, 1}, {2, 3}, {3, 2}}},
        {"CentreUnvisitedOnes", 2, 2, {{2, 3}, {3, 2}}, false, {{2, 1}, {1, 2}}},
        {"OneUnvisited", 0, 2, {{0, 1}, {0, 3}}, false, {{1, 2}}},
        {"OneVisited", 0, 0, {{1, 0}}, true, {{1, 0}}},
    };
}

// GoogleTest finds this by argument type and uses it to print a parameter, so a failure shows the
// case's name and not its raw contents.
void PrintTo(const NeighbourCase& c, std::ostream* out)
{
    *out << c.name;
}

class RandomNeighbour : public testing::TestWithParam<NeighbourCase> {
protected:
    cTempWorkDir dir;
};

TEST_P(RandomNeighbour, PicksByRemainderWithExactlyOneDrawPerCall)
{
    const NeighbourCase c = GetParam();
    cGrid g(5);
    for (auto [x, y] : c.visitedCells) {
        g.SetVisited(x, y);
    }
    const uint32_t seed = 777u;
    SeedRandomWith(seed);
    // A second generator with the same seed predicts each draw. Both must start level and advance
    // together, so anything else that drew from the shared stream inside the loop would make the
    // later picks disagree.
    std::mt19937 reference(seed);
    std::set<Cell> picked;
    const int calls = 40;
    for (int i = 0; i < calls; ++i) {
        // Start values that no cell of the grid has, so a call that left its outputs alone cannot
        // pass for a pick.
        int outX = -7, outY = -7;
        g.RandomNeighbour(c.x, c.y, c.wantVisited, outX, outY);
        // With the four neighbours of (2, 2), a draw of 10 gives 10 % 4 = 2 and so the third
        // candidate, (1, 2). A single candidate still uses up a draw, although the remainder is
        // then always 0.
        const Cell expected = c.candidates[reference() % c.candidates.size()];
        ASSERT_EQ(Cell(outX, outY), expected) << "call " << i;
        picked.insert(expected);
    }
    // The stream has moved on by exactly one value per call.
    EXPECT_EQ(RandomU32(), reference());
    // Every candidate was picked at least once, so the order was really checked.
    EXPECT_EQ(picked.size(), c.candidates.size());
}

INSTANTIATE_TEST_SUITE_P(Candidates, RandomNeighbour, testing::ValuesIn(NeighbourCases()),
                         [](const testing::TestParamInfo<NeighbourCase>& info) { return info.param.name; });

TEST_F(GridTest, CurrentMarksCellsAndRows)
{
    grid.SetCurrent(1, 3);
    grid.SetRowCurrent(2);
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            // Six cells in all: the five of row 2 and the single cell (1, 3), which marking the
            // row must leave marked.
            EXPECT_EQ(grid.IsCurrent(x, y), y == 2 || (x == 1 && y == 3)) << x << "," << y;
        }
    }
    grid.ClearAllCurrent();
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            EXPECT_FALSE(grid.IsCurrent(x, y));
        }
    }
}

TEST_F(GridTest, ReachedMarksSetClearAndToggle)
{
    grid.SetReached(1, 1);
    grid.SetReached(3, 4);
    grid.ClearReached(3, 4);
    grid.ClearReached(0, 0);  // clearing an unmarked cell leaves it unmarked
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            EXPECT_EQ(grid.IsReached(x, y), x == 1 && y == 1);
        }
    }

    // Marking everything and inverting must leave nothing, also for (1, 1), which was already
    // marked before.
    grid.SetAllReached();
    grid.ToggleAllReached();
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            EXPECT_FALSE(grid.IsReached(x, y)) << x << "," << y;
        }
    }

    // Clearing some marks of an all-reached grid and inverting leaves exactly those.
    const std::set<Cell> cleared = {{0, 0}, {2, 3}, {4, 4}, {4, 0}};
    grid.SetAllReached();
    for (auto [x, y] : cleared) {
        grid.ClearReached(x, y);
    }
    // Four cells were cleared out of 25, so the inversion marks those four and unmarks the other
    // 21.
    grid.ToggleAllReached();
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            EXPECT_EQ(grid.IsReached(x, y), cleared.count({x, y}) == 1) << x << "," << y;
        }
    }
}

TEST_F(GridTest, MarksAreIndependentOfEachOther)
{
    grid.SetVisited(2, 2);
    EXPECT_FALSE(grid.IsCurrent(2, 2) || grid.IsReached(2, 2));
    // Operations on the whole grid are the ones most likely to spill over, so the visited mark is
    // read again after setting, clearing and inverting the other two kinds.
    grid.SetAllReached();
    grid.ClearAllCurrent();
    EXPECT_TRUE(grid.IsVisited(2, 2));
    EXPECT_FALSE(grid.IsVisited(2, 3));
    grid.ToggleAllReached();
    EXPECT_TRUE(grid.IsVisited(2, 2));
    EXPECT_TRUE(OpenSides(grid).empty());
}

TEST_F(GridTest, RowHasUnvisitedLooksOnlyAtItsRow)
{
    struct Case {
        std::vector<int> fullRows;  // rows whose every cell is visited
        std::vector<Cell> moreVisited;
        int row;
        bool expected;
    };
    const Case cases[] = {
        {{}, {}, 2, true},
        {{2}, {}, 2, false},
        {{2}, {}, 1, true},
        {{0, 1, 3, 4}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}, 2, true},  // only (0, 2) is left
        {{0, 1, 3, 4}, {{0, 2}, {1, 2}, {2, 2}, {3, 2}}, 2, true},  // only (4, 2) is left
        {{4}, {}, 4, false},
        {{0}, {}, 0, false},
    };
    for (const Case& c : cases) {
        cGrid g(5);
        for (int row : c.fullRows) {
            for (int x = 0; x < 5; ++x) {
                // A row is a fixed y, so the row number goes in as the second coordinate.
                g.SetVisited(x, row);
            }
        }
        for (auto [x, y] : c.moreVisited) {
            g.SetVisited(x, y);
        }
        EXPECT_EQ(g.RowHasUnvisited(c.row), c.expected) << "row " << c.row;
    }
}

TEST_F(GridTest, PredecessorLinksArePerCell)
{
    grid.SetPrevious(3, 2, 3, 1);
    grid.SetPrevious(4, 4, 4, 3);
    EXPECT_EQ(grid.PreviousX(3, 2), 3);
    EXPECT_EQ(grid.PreviousY(3, 2), 1);
    EXPECT_EQ(grid.PreviousX(4, 4), 4);
    EXPECT_EQ(grid.PreviousY(4, 4), 3);
    // A second link for the same cell replaces the first, and the link of (4, 4) stays as it was.
    grid.SetPrevious(3, 2, 2, 2);
    EXPECT_EQ(grid.PreviousX(3, 2), 2);
    EXPECT_EQ(grid.PreviousY(3, 2), 2);
    EXPECT_EQ(grid.PreviousX(4, 4), 4);
}

}  // namespace

namespace {

// The cells a Render painted, as a set.
std::set<Cell> PaintedCells(const cGrid& g)
{
    std::set<Cell> cells;
    for (const SDL_Rect& r : g.Painted()) {
        // Painted rectangles are in pixels, and dividing their corner by the cell size gives back
        // the cell. Being a set, the result does not show whether a cell was painted twice.
        cells.insert({r.x / CELL_PIXELS, r.y / CELL_PIXELS});
    }
    return cells;
}

TEST_F(GridTest, RenderPaintsAgainExactlyTheCellsWhoseLookChanged)
{
    struct Case {
        const char* name;
        std::function<void(cGrid&)> change;
        bool showRoute;
        std::set<Cell> painted;
    };
    // These grids are 4 by 4, so x and y run from 0 to 3: (4, 0) is outside, and row 2 has four
    // cells.
    const Case cases[] = {
        {"an inner wall, both its cells", [](cGrid& g) { g.SetWall(1, 1, DIR_RIGHT, false); }, true, {{1, 1}, {2, 1}}},
        {"the same wall from below", [](cGrid& g) { g.SetWall(2, 3, DIR_UP, false); }, true, {{2, 3}, {2, 2}}},
        {"a border side, none", [](cGrid& g) { g.SetWall(0, 2, DIR_LEFT, false); }, true, {}},
        {"a cell outside, none", [](cGrid& g) { g.SetVisited(4, 0); }, true, {}},
        {"marks of one cell", [](cGrid& g) {
             g.SetVisited(3, 3);
             g.SetCurrent(3, 3);
             g.SetReached(3, 3);
         },
         true, {{3, 3}}},
        {"a row made current", [](cGrid& g) { g.SetRowCurrent(2); }, true, {{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
        {"a predecessor link, none (it is not drawn)", [](cGrid& g) { g.SetPrevious(2, 2, 1, 2); }, true, {}},
        {"a change undone before the drawing, none", [](cGrid& g) {
             // The mark is set and removed between two drawings. Nothing may be painted, so what
             // counts is how the cell looks compared with the last drawing, not whether it was
             // touched.
             g.SetCurrent(1, 3);
             g.ClearAllCurrent();
         },
         true, {}},
        {"a reached mark while the route is hidden, none", [](cGrid& g) { g.SetReached(1, 1); }, false, {}},
        {"hiding the route, the reached cells", [](cGrid& g) {
             // The extra drawing puts the two reached cells on the surface with the route shown.
             // The drawing that follows hides the route, and only those two then look different.
             g.SetReached(1, 1);
             g.SetReached(3, 0);
             g.Render(true);
         },
         false, {{1, 1}, {3, 0}}},
    };
    for (const Case& c : cases) {
        cGrid g(4);
        // The first drawing paints all 16 cells whatever their state, so it has to come before the
        // change; otherwise the change would be lost among them.
        ASSERT_NE(g.Render(true), nullptr);
        EXPECT_EQ(PaintedCells(g).size(), 16u) << "the first drawing paints every cell";
        c.change(g);
        g.Render(c.showRoute);
        EXPECT_EQ(PaintedCells(g), c.painted) << c.name;
        // Drawing again without a change must leave the list empty, which shows that it describes
        // the latest drawing only and does not pile up.
        g.Render(c.showRoute);
        EXPECT_EQ(PaintedCells(g), std::set<Cell>{}) << c.name << ": nothing is left to paint";
    }
}

}  // namespace
