// The numbers of a maze as the maze screen describes them to the browser page (its "maze"
// part: steps, dead ends, cells searched, the route, and what the maze is), each against a
// count of the test's own over the grid, after every pass of a whole run at "Snel".
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GridInspect.h"
#include "LiveMazeSupport.h"
#include "ReadJson.h"
#include "RouteCheck.h"
#include "ScreenTestSupport.h"
#include "app/Random.h"
#include "cProgramDriver.h"
#include "maze/Generators.h"
#include "screens/gsMaze.h"

namespace maze_numbers_test {
namespace {

constexpr MouseSnapshot AT_REST = {250, 300, 0};  // over the maze, where nothing reacts to it
constexpr long MOST_PASSES = 100000;

// Cells with exactly one open side.
int DeadEndsOf(const cGrid& grid)
{
    int deadEnds = 0;
    for (int x = 0; x < grid.Size(); ++x) {
        for (int y = 0; y < grid.Size(); ++y) {
            int open = 0;
            for (int direction : {DIR_UP, DIR_RIGHT, DIR_DOWN, DIR_LEFT}) {
                open += grid.IsWall(x, y, direction) ? 0 : 1;
            }
            deadEnds += open == 1 ? 1 : 0;
        }
    }
    return deadEnds;
}

struct NumbersCase {
    const char* generator;  // the catalogue's key
    const char* label;      // as the parameter screen names it
    int sizeChoice;         // 1 "Klein", 2 "Normaal", 3 "Groot"
    int cells;
    const char* classSeed;  // TARVO_SEED, or null for none
};

void PrintTo(const NumbersCase& c, std::ostream* out)
{
    *out << c.generator << " " << c.cells;
}

class MazeNumbers : public ::testing::TestWithParam<NumbersCase> {
protected:
    cJsonValue Described()
    {
        const std::string text = driver.Manager().DescribeScreen();
        const std::optional<cJsonValue> read = ReadJson(text);
        EXPECT_TRUE(read.has_value()) << "not JSON: " << text;
        return read ? (*read)["maze"] : cJsonValue();
    }
    const cMaze& Maze() { return dynamic_cast<const gsMaze&>(driver.Screen()).GetMaze(); }

    cFakeClock clock{1000};
    cProgramDriver driver;
};

::testing::AssertionResult IsNumber(const cJsonValue& value, int expected)
{
    if (value.kind != cJsonValue::NUMBER || value.Int() != expected) {
        return ::testing::AssertionFailure() << "kind " << value.kind << " value " << value.number << ", not "
                                             << expected;
    }
    return ::testing::AssertionSuccess();
}

TEST_P(MazeNumbers, EqualTheTestsOwnCountsAfterEveryPass)
{
    const NumbersCase& c = GetParam();
    cSeedVariable seed(c.classSeed);
    if (c.classSeed == nullptr) {
        SeedRandomWith(31337);
    }
    driver.Settings() = {GeneratorNumber(c.generator), c.sizeChoice, 0};  // paused on box 1
    driver.GoTo(GS_MAZE);
    driver.Frame(AT_REST, false);
    cJsonValue maze = Described();
    EXPECT_EQ(maze["generator"].text, c.label);
    EXPECT_TRUE(IsNumber(maze["size"], c.cells));
    if (c.classSeed != nullptr) {
        EXPECT_EQ(maze["seed"].kind, cJsonValue::NUMBER);
        EXPECT_EQ(maze["seed"].number, std::stod(c.classSeed));
    } else {
        EXPECT_EQ(maze["seed"].kind, cJsonValue::NUL);
    }
    EXPECT_TRUE(maze["paused"].boolean);
    EXPECT_TRUE(IsNumber(maze["steps"], 0));

    // "Snel": box 9 chosen in the pass that presses it, a step in each pass from that one on.
    const layout::Spot fastest = layout::SPEED_BOXES.Centre(9);
    MouseSnapshot mouse = {fastest.x, fastest.y, LEFT};
    const cGrid& grid = Maze().GetGrid();
    int steps = 0;
    int reachedBeforeTheExit = -1;
    int deadEnds = -1;
    for (long pass = 0; Maze().GetPhase() != MAZE_SOLVED && pass < MOST_PASSES; ++pass) {
        const int reachedBefore = CountReached(grid);
        driver.Frame(mouse, false);
        mouse = AT_REST;
        ++steps;
        maze = Described();
        ASSERT_FALSE(maze["paused"].boolean);
        ASSERT_TRUE(IsNumber(maze["steps"], steps));
        const std::string phase = maze["phase"].text;
        if (phase == "bouwen") {
            ASSERT_EQ(maze["deadEnds"].kind, cJsonValue::NUL) << "step " << steps;
            ASSERT_EQ(maze["searched"].kind, cJsonValue::NUL) << "step " << steps;
            continue;
        }
        if (deadEnds < 0) {
            deadEnds = DeadEndsOf(grid);  // built: its walls stay as they are
        }
        ASSERT_TRUE(IsNumber(maze["deadEnds"], deadEnds)) << "step " << steps;
        if (phase == "zoeken") {
            ASSERT_TRUE(IsNumber(maze["searched"], CountReached(grid))) << "step " << steps;
            continue;
        }
        // The exit came up in the step that ended the flood; the cells reached then stay the
        // number, though the whole grid turned pink in that step.
        if (reachedBeforeTheExit < 0) {
            reachedBeforeTheExit = reachedBefore;
        }
        ASSERT_TRUE(IsNumber(maze["searched"], reachedBeforeTheExit)) << phase << ", step " << steps;
    }
    ASSERT_EQ(maze["phase"].text, "opgelost");
    EXPECT_TRUE(SolvedWithShortestRoute(Maze()));
    // The route's cells, found by walking the maze's open sides from the start.
    EXPECT_TRUE(IsNumber(maze["route"], Distances(grid)[c.cells - 1][c.cells - 1] + 1));
    EXPECT_EQ(DeadEndsOf(grid), deadEnds);

    // A solved maze's refreshes are no steps.
    for (int pass = 0; pass < 3; ++pass) {
        clock.Advance(1000);
        driver.Frame(AT_REST, false);
    }
    EXPECT_TRUE(IsNumber(Described()["steps"], steps));
}

const NumbersCase NUMBERS_CASES[] = {
    {"mg", "Muurgroei", 1, 5, "42"},     {"mg", "Muurgroei", 2, 25, nullptr},
    {"mg", "Muurgroei", 3, 50, nullptr}, {"hk", "Hunt & Kill", 1, 5, nullptr},
    {"hk", "Hunt & Kill", 2, 25, "7"},   {"hk", "Hunt & Kill", 3, 50, nullptr},
    {"bin", "Binair", 1, 5, nullptr},    {"bin", "Binair", 2, 25, nullptr},
    {"bin", "Binair", 3, 50, "0"},       {"prims", "Prim's", 1, 5, "4294967295"},
    {"prims", "Prim's", 2, 25, nullptr}, {"prims", "Prim's", 3, 50, nullptr},
};

INSTANTIATE_TEST_SUITE_P(EveryGeneratorAndSize, MazeNumbers, ::testing::ValuesIn(NUMBERS_CASES),
                         [](const ::testing::TestParamInfo<NumbersCase>& info) {
                             return std::string(info.param.generator) + "_" + std::to_string(info.param.cells);
                         });

}  // namespace
}  // namespace maze_numbers_test
