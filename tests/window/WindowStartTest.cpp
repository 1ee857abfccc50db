// Starting the built program in a real X window: a fresh intro maze on every start, also
// when the system's random device cannot be read and the clock seeds it. The window, the
// intro's live maze and the end without the font are in WindowWayTest.cpp, for every way
// of starting the program.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "WindowSteps.h"

namespace {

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

bool OneMaze(const std::vector<IntroRun>& runs)
{
    for (const IntroRun& a : runs) {
        for (const IntroRun& b : runs) {
            if (!Within(a.reached, b.reached) && !Within(b.reached, a.reached)) {
                return false;
            }
        }
    }
    return true;
}

TEST_P(WindowSeed, FreshStartsBuildDifferentIntroMazes)
{
    // The same random start would grow the same maze: the one that has come further would
    // then hold every cell of the other. Fresh starts, more than a second apart (each waits
    // for its maze to grow), reach cells the other lacks. Prim's grows from a corner, so of
    // two different mazes of some 40 cells one lies inside the other about once in 1,000
    // pairs: a third or fourth start settles that, where one seed would give one maze every
    // time.
    constexpr int GROWN = 40;
    constexpr size_t MOST_STARTS = 4;
    const SeedCase& c = GetParam();
    std::vector<IntroRun> runs;
    do {
        runs.push_back(IntroCellsAfter(GROWN, c.environment));
        ASSERT_GE(CountReached(runs.back().reached), GROWN);
        EXPECT_EQ(runs.back().failuresMade, c.failuresMade);
    } while (runs.size() < MOST_STARTS && OneMaze(runs));
    EXPECT_FALSE(OneMaze(runs)) << runs.size() << " starts built one maze";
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

}  // namespace
