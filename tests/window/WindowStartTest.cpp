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

}  // namespace
