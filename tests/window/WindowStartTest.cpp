// Starting the real program in a real X window: its window, the intro screen's live maze,
// a fresh maze on every start (also when the system's random device cannot be read and
// the clock seeds it), and the end when the font is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "cTarvoRun.h"

namespace {

constexpr int INTRO_CELLS = 25;

int CountReached(const std::vector<bool>& cells)
{
    return static_cast<int>(std::count(cells.begin(), cells.end(), true));
}

// Whether every cell reached in `a` is also reached in `b`.
bool Within(const std::vector<bool>& a, const std::vector<bool>& b)
{
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] && !b[i]) {
            return false;
        }
    }
    return true;
}

struct IntroRun {
    std::vector<bool> reached;  // the cells of the intro maze reached
    std::string failuresMade;   // what the preloaded library made fail, one line each
};

// The failure library notes what it made fail in this file of the program's folder.
constexpr const char* FAILURE_NOTE = "failures.txt";

// The cells of the intro maze reached once at least `count` are.
IntroRun IntroCellsAfter(int count, const std::vector<std::string>& environment)
{
    cTarvoRun run({MediaKind::ALL, false, environment});
    EXPECT_TRUE(run.Started()) << run.Problem();
    EXPECT_TRUE(run.WaitForWindow()) << run.Problem();
    cShot reached;
    EXPECT_TRUE(run.WaitUntil(
        [&](const cShot& shot) {
            reached = shot;
            return run.Reader().Identify(shot) == ScreenId::INTRO
                && CountReached(cScreenReader::ReachedCells(shot, INTRO_CELLS)) >= count;
        },
        "the intro maze to grow"))
        << run.Problem();
    EXPECT_TRUE(run.CloseWindow()) << run.Problem();
    std::ifstream note(run.Folder() + "/" + FAILURE_NOTE);
    return {cScreenReader::ReachedCells(reached, INTRO_CELLS),
            std::string(std::istreambuf_iterator<char>(note), std::istreambuf_iterator<char>())};
}

TEST(WindowStart, OpensTheTitledWindowOnTheIntroWhoseMazeIsBuiltBelowTheButton)
{
    cTarvoRun run({MediaKind::ALL, false});
    ASSERT_NO_FATAL_FAILURE(ExpectTitledWindowOnIntro(run));

    const cShot first = run.Shot();
    const int reachedFirst = CountReached(cScreenReader::ReachedCells(first, INTRO_CELLS));
    EXPECT_GE(reachedFirst, 1) << "the start cell belongs to the maze from the beginning";
    EXPECT_LT(reachedFirst, INTRO_CELLS * INTRO_CELLS) << "a maze in the making has grey cells left";
    // The maze begins at y 50: above it, left of the button, the window is white.
    EXPECT_TRUE(first.AllOf({0, 0, 70, 50}, WHITE));
    EXPECT_TRUE(cScreenReader::MazeFrameShown(first));

    // It grows while the user looks on, one cell at a time, never losing a cell.
    const std::vector<bool> before = cScreenReader::ReachedCells(first, INTRO_CELLS);
    cShot later;
    ASSERT_TRUE(run.WaitUntil(
        [&](const cShot& shot) {
            later = shot;
            return CountReached(cScreenReader::ReachedCells(shot, INTRO_CELLS)) >= reachedFirst + 5;
        },
        "five more cells of the intro maze"))
        << run.Problem();
    EXPECT_TRUE(Within(before, cScreenReader::ReachedCells(later, INTRO_CELLS)));
    EXPECT_EQ(run.Reader().Identify(later), ScreenId::INTRO);

    ASSERT_TRUE(run.CloseWindow()) << run.Problem();
}

struct SeedCase {
    const char* name;
    std::vector<std::string> environment;
    const char* failuresMade;  // what the library must have made fail
};

void PrintTo(const SeedCase& c, std::ostream* out)
{
    *out << c.name;
}

class WindowSeed : public ::testing::TestWithParam<SeedCase> {};

TEST_P(WindowSeed, TwoStartsBuildDifferentIntroMazes)
{
    // The same random start would grow the same maze: the one that has come further would
    // then hold every cell of the other. Two fresh starts, more than a second apart (each
    // waits for its maze to grow), each reach cells the other lacks.
    constexpr int GROWN = 40;
    const SeedCase& c = GetParam();
    const IntroRun first = IntroCellsAfter(GROWN, c.environment);
    const IntroRun second = IntroCellsAfter(GROWN, c.environment);
    ASSERT_GE(CountReached(first.reached), GROWN);
    ASSERT_GE(CountReached(second.reached), GROWN);
    EXPECT_FALSE(Within(first.reached, second.reached));
    EXPECT_FALSE(Within(second.reached, first.reached));
    EXPECT_EQ(first.failuresMade, c.failuresMade);
    EXPECT_EQ(second.failuresMade, c.failuresMade);
}

const SeedCase SEED_CASES[] = {
    {"FromTheRandomDevice", {}, ""},
    // Without the device the clock's milliseconds seed the stream.
    {"FromTheClockWhenTheDeviceCannotBeRead",
     {std::string("LD_PRELOAD=") + TARVO_FAIL_ONE, "TARVO_TEST_FAIL=fopen:/dev/urandom",
      std::string("TARVO_TEST_FAIL_NOTE=") + FAILURE_NOTE},
     "fopen /dev/urandom\n"},
};

INSTANTIATE_TEST_SUITE_P(Table, WindowSeed, ::testing::ValuesIn(SEED_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowStart, WithoutTheFontEndsWithCodeFourAndWritesNothing)
{
    cTarvoRun run({MediaKind::NOTHING, false});
    ASSERT_TRUE(run.Started()) << run.Problem();
    ASSERT_TRUE(run.WaitForEnd()) << run.Problem();
    EXPECT_TRUE(run.Process().ExitedWith(4)) << run.Process().Describe();
    EXPECT_EQ(run.Output(), "");
    EXPECT_EQ(run.Errors(), "");
}

}  // namespace
