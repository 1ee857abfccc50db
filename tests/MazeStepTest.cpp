// A step asked for on the maze screen (the browser page's "Stap", through the state manager):
// a paused maze moved on by requests, one a pass, looks after every step exactly as the same
// maze run at a moving speed; a request while the maze moves, once it is solved, or on another
// screen changes nothing, and a request that was not carried out does not wait for later.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LiveMazeSupport.h"
#include "ScreenTestSupport.h"
#include "app/Display.h"
#include "app/Random.h"
#include "cProgramDriver.h"
#include "maze/Generators.h"
#include "screens/ScreenFactory.h"
#include "screens/gsMaze.h"

namespace maze_step_test {
namespace {

constexpr MouseSnapshot AT_REST = {250, 300, 0};  // over the maze, where nothing reacts to it
constexpr Uint32 NORMAL_DELAY_MS = 20;            // speed box 8, the "Normaal" tempo
constexpr int TEMPO_NONE = 0;                     // box 1 stays checked: the maze starts paused
constexpr int TEMPO_SLOW = 1;                     // box 2: a step at most every 999 ms
constexpr int TEMPO_NORMAL = 2;
constexpr int TEMPO_FAST = 3;                     // box 9: a step every pass
constexpr long MOST_PASSES = 100000;

// Where the maze is drawn: the window below its control strip.
SDL_Rect MazeArea()
{
    return MakeRect(MAZE_AREA_X, MAZE_AREA_Y, MAZE_AREA_SIDE, MAZE_AREA_SIDE);
}

// What a pupil sees of the maze after a pass: the grid's walls and marks, and the pixels of
// the maze's part of the window.
struct Shot {
    std::string grid;
    std::size_t pixels;
    bool operator==(const Shot& other) const { return grid == other.grid && pixels == other.pixels; }
};

// The program's screens run pass by pass, on a fake clock.
class MazeStep : public ::testing::Test {
protected:
    // A maze screen with the generator, size choice (1 "Klein", 2 "Normaal") and tempo,
    // its random stream started from seed; after its first pass.
    void OpenMaze(const cGeneratorEntry& generator, int sizeChoice, int tempo, uint32_t seed)
    {
        SeedRandomWith(seed);
        driver.Settings() = {GeneratorNumber(generator.key), sizeChoice, tempo};
        driver.GoTo(GS_MAZE);
        Pass();
    }
    void Pass(Uint32 advanceMs = 0, MouseSnapshot mouse = AT_REST)
    {
        clock.Advance(advanceMs);
        driver.Frame(mouse, true);
    }
    void PassAsking(int requests, Uint32 advanceMs = 0)
    {
        for (int i = 0; i < requests; ++i) {
            driver.Manager().RequestStep();
        }
        Pass(advanceMs);
    }
    // A click on speed box n (1 pauses) in two passes: pressed, then released.
    void ChooseSpeedBox(int n)
    {
        const layout::Spot box = layout::SPEED_BOXES.Centre(n);
        Pass(0, {box.x, box.y, LEFT});
        Pass(0, {box.x, box.y, 0});
    }
    const cMaze& Maze() { return dynamic_cast<const gsMaze&>(driver.Screen()).GetMaze(); }
    Shot Take() { return {GridSignature(Maze().GetGrid()), PixelHash(gScreen, MazeArea())}; }

    cFakeClock clock{1000};
    cProgramDriver driver;
};

// ---- Stepping a paused maze is running it ---------------------------------------------

struct StepRunCase {
    const cGeneratorEntry* generator;
    int sizeChoice;
    uint32_t seed;
};

void PrintTo(const StepRunCase& c, std::ostream* out)
{
    *out << c.generator->key << " size " << c.sizeChoice;
}

class MazeStepRun : public MazeStep, public ::testing::WithParamInterface<StepRunCase> {
protected:
    // The shot after each step of a maze run at "Normaal", a step every 20 ms on the clock:
    // one step a pass, until the pass that solves it.
    std::vector<Shot> RunMoving()
    {
        const StepRunCase& c = GetParam();
        OpenMaze(*c.generator, c.sizeChoice, TEMPO_NORMAL, c.seed);
        std::vector<Shot> shots = {Take()};  // the first pass took the first step at once
        for (long pass = 0; Maze().GetPhase() != MAZE_SOLVED && pass < MOST_PASSES; ++pass) {
            Pass(NORMAL_DELAY_MS);
            shots.push_back(Take());
        }
        return shots;
    }
    // The same maze paused, one step asked for before each pass, until it is solved.
    std::vector<Shot> RunStepped()
    {
        const StepRunCase& c = GetParam();
        OpenMaze(*c.generator, c.sizeChoice, TEMPO_NONE, c.seed);
        EXPECT_TRUE(LooksFresh(Maze())) << "a paused maze moved on its own";
        std::vector<Shot> shots;
        for (long pass = 0; Maze().GetPhase() != MAZE_SOLVED && pass < MOST_PASSES; ++pass) {
            PassAsking(1, NORMAL_DELAY_MS);
            shots.push_back(Take());
        }
        return shots;
    }
};

TEST_P(MazeStepRun, StepsOfAPausedMazeLookAsTheSameMazeRunningAtEveryStep)
{
    const std::vector<Shot> moving = RunMoving();
    ASSERT_EQ(Maze().GetPhase(), MAZE_SOLVED);
    const std::vector<Shot> stepped = RunStepped();
    ASSERT_EQ(Maze().GetPhase(), MAZE_SOLVED);
    ASSERT_EQ(stepped.size(), moving.size()) << "steps until solved";
    for (size_t step = 0; step < moving.size(); ++step) {
        ASSERT_EQ(stepped[step].grid, moving[step].grid) << "the grid after step " << step + 1;
        ASSERT_EQ(stepped[step].pixels, moving[step].pixels) << "the maze's pixels after step " << step + 1;
    }
}

std::vector<StepRunCase> StepRunCases()
{
    std::vector<StepRunCase> cases;
    uint32_t seed = 8100;
    for (const cGeneratorEntry& generator : GENERATORS) {
        for (int sizeChoice : {1, 2}) {
            cases.push_back({&generator, sizeChoice, ++seed});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryGenerator, MazeStepRun, ::testing::ValuesIn(StepRunCases()),
                         [](const ::testing::TestParamInfo<StepRunCase>& info) {
                             return std::string(info.param.generator->key) + "_size"
                                    + std::to_string(info.param.sizeChoice);
                         });

// ---- When a request is carried out, and when dropped ----------------------------------

struct RequestCase {
    const char* name;
    int tempo;
    bool solvedFirst;   // run at the tempo until solved before asking
    int pauseBox;       // 0, or the speed box chosen before asking (1 pauses)
    Uint32 advanceMs;   // the clock's advance before the pass that asks
    int requests;       // how often the step is asked for before that pass
    int stepsInPass;    // the steps the maze must take in that pass (the Tick's included)
};

void PrintTo(const RequestCase& c, std::ostream* out)
{
    *out << c.name;
}

class MazeStepRequest : public MazeStep, public ::testing::WithParamInterface<RequestCase> {};

// The grid of the maze the screen built, stepped `steps` times on its own from the same seed.
std::string GridAfterSteps(const cGeneratorEntry& generator, int cells, uint32_t seed, int steps)
{
    SeedRandomWith(seed);
    const std::unique_ptr<cMaze> twin = generator.build(cells);
    for (int step = 0; step < steps; ++step) {
        twin->StepOnRequest();
    }
    return GridSignature(twin->GetGrid());
}

TEST_P(MazeStepRequest, RunsOnlyWhilePausedAndNeverWaitsForLater)
{
    const RequestCase& c = GetParam();
    const cGeneratorEntry& prims = GeneratorFor(GeneratorNumber("prims"));
    constexpr uint32_t SEED = 515;
    OpenMaze(prims, 1, c.tempo, SEED);
    // The first pass took a step at once at a moving tempo (the clock is past every delay).
    int steps = c.tempo == TEMPO_NONE ? 0 : 1;
    for (long pass = 0; c.solvedFirst && Maze().GetPhase() != MAZE_SOLVED && pass < MOST_PASSES; ++pass) {
        Pass(1000);
    }
    ASSERT_EQ(Maze().GetPhase() == MAZE_SOLVED, c.solvedFirst);
    if (c.pauseBox != 0) {
        ChooseSpeedBox(c.pauseBox);
    }
    const Shot before = Take();
    const size_t routeBefore = Maze().GetRoute().size();

    PassAsking(c.requests, c.advanceMs);
    steps += c.stepsInPass;
    if (c.solvedFirst) {
        EXPECT_EQ(Take(), before) << "a solved maze changed";
        EXPECT_EQ(Maze().GetRoute().size(), routeBefore);
        EXPECT_EQ(Maze().GetPhase(), MAZE_SOLVED);
    } else {
        EXPECT_EQ(Take().grid, GridAfterSteps(prims, 5, SEED, steps)) << "not " << steps << " steps in all";
    }

    // Paused now, a pass without a request takes no step: nothing asked for earlier waits.
    ChooseSpeedBox(1);
    const Shot paused = Take();
    Pass(1000);
    EXPECT_EQ(Take(), paused);
}

const RequestCase REQUEST_CASES[] = {
    {"PausedTakesOneStep", TEMPO_NONE, false, 0, 0, 1, 1},
    {"TwoRequestsBeforeAPassTakeOneStep", TEMPO_NONE, false, 0, 0, 2, 1},
    {"PausedOnBoxOneAfterMovingTakesOneStep", TEMPO_FAST, false, 1, 0, 1, 1},
    {"MovingWithNoStepDueIsDropped", TEMPO_SLOW, false, 0, 10, 1, 0},
    {"MovingWithAStepDueTakesTheTicksStepAlone", TEMPO_FAST, false, 0, 0, 1, 1},
    {"SolvedWhilePausedIsDropped", TEMPO_FAST, true, 1, 0, 1, 0},
    {"SolvedWhileMovingIsDropped", TEMPO_FAST, true, 0, 1000, 1, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, MazeStepRequest, ::testing::ValuesIn(REQUEST_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Every other screen ignores a request, also the two that run a maze of their own; and the
// maze screen built next starts without one.
TEST_F(MazeStep, AnotherScreenIgnoresARequest)
{
    for (int state : ScreenStates()) {
        if (state == GS_MAZE) {
            continue;
        }
        SCOPED_TRACE("screen " + std::to_string(state));
        driver.GoTo(state);
        Pass(5000);
        const std::string described = driver.Manager().DescribeScreen();
        const std::size_t window = PixelHash(gScreen, MakeRect(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT));
        PassAsking(1);  // the clock stands still: nothing is due
        EXPECT_EQ(driver.Manager().DescribeScreen(), described);
        EXPECT_EQ(PixelHash(gScreen, MakeRect(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT)), window);
        EXPECT_EQ(driver.Pending(), GS_NONE);
        driver.Manager().RequestStep();  // left for the next screen, if it were kept
    }
    driver.Settings() = {GeneratorNumber("prims"), 1, TEMPO_NONE};
    driver.GoTo(GS_MAZE);
    Pass(1000);
    EXPECT_TRUE(LooksFresh(Maze()));
}

}  // namespace
}  // namespace maze_step_test
