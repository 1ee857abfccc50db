// Long runs of the two screens that build maze after maze: the explanation screen through
// more than a thousand example restarts and a thousand topic switches, and the maze
// screen through hundreds of mazes of every kind and size, each run to its solution.
// The heap, read at the same point of the cycle early and late in the run, must not grow,
// and must be back where it was once the screen is gone.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "HeapProbe.h"
#include "LiveMazeSupport.h"
#include "RouteCheck.h"
#include "ScreenTestSupport.h"
#include "app/Random.h"
#include "cProgramDriver.h"
#include "gfx/cButton.h"
#include "app/GameStates.h"
#include "screens/gsHowTo.h"
#include "screens/gsMaze.h"

namespace {

constexpr MouseSnapshot IDLE_AWAY = {250, 300, 0};  // where no widget of either screen reacts

// A Render of a large maze costs as much as hundreds of passes of Logic; the long runs
// render one pass in RENDER_EVERY and every first pass of a screen or an example.
constexpr long RENDER_EVERY = 100;

// Every screen change or example restart rebuilds surfaces of many kilobytes; the slack
// only leaves room for a few small blocks a library may keep between calls.
constexpr size_t HEAP_SLACK = 4096;

// ---- The explanation screen ---------------------------------------------------------

struct RunTopic {
    const char* generator;
    Uint32 delay;  // between two steps of its example
};

// Topic k is RUN_TOPICS[k - 1]; its button is layout::TOPICS[k - 1].
const RunTopic RUN_TOPICS[] = {
    {"mg", 183}, {"hk", 183}, {"bin", 183}, {"prims", 183}, {"bin", 20},
};

// A point on topic button k left of every later button: where captions overlap, the later
// topic is chosen last in a pass, so k is the one that stays chosen.
MouseSnapshot TopicPress(int topic)
{
    return {CaptionRect(layout::TOPICS[topic - 1]).x + 3, 84, LEFT};
}

class cHowToRun {
public:
    cHowToRun(cProgramDriver& driver, cFakeClock& clock, uint32_t seed)
        : driver(driver), clock(clock), dice(seed)
    {
    }

    gsHowTo& Screen() { return dynamic_cast<gsHowTo&>(driver.Screen()); }
    const cMaze& Example() { return Screen().GetExample(); }
    int Restarts() const { return restarts; }
    int Switches() const { return switches; }

    void Pass(const MouseSnapshot& mouse, bool render = false)
    {
        driver.Frame(mouse, render || ++passes % RENDER_EVERY == 0);
    }

    // Runs the example at its pace until it is solved, then past the 5.5 seconds after
    // which a fresh example of the same topic must take its place.
    void PlayThrough()
    {
        const int topic = Screen().GetChoice();
        const Uint32 delay = RUN_TOPICS[topic - 1].delay;
        for (int i = 0; i < MAX_EXAMPLE_STEPS && Example().GetPhase() != MAZE_SOLVED; ++i) {
            clock.Advance(delay + dice() % 40);
            Pass(IDLE_AWAY);
        }
        ASSERT_TRUE(SolvedWithShortestRoute(Example())) << layout::TOPICS[topic - 1].text << ", cycle " << cycle;
        clock.Advance(5500 + dice() % 3000);
        Pass(IDLE_AWAY, true);
        ASSERT_EQ(Screen().GetChoice(), topic);
        ASSERT_EQ(GeneratorName(Example()), RUN_TOPICS[topic - 1].generator) << "cycle " << cycle;
        ASSERT_TRUE(LooksFresh(Example())) << "no restart after 5.5 s, cycle " << cycle;
        ++restarts;
    }

    // Lets the example run a random while (it may get solved, a restart may be pending),
    // then chooses another topic, whose fresh example must replace it at once.
    void SwitchTopic()
    {
        const int topic = Screen().GetChoice();
        const int steps = static_cast<int>(dice() % 400);
        for (int i = 0; i < steps; ++i) {
            clock.Advance(RUN_TOPICS[topic - 1].delay + dice() % 40);
            Pass(IDLE_AWAY);
        }
        const int next = 1 + static_cast<int>((topic + dice() % 4) % 5);  // any but the chosen one
        ChooseTopic(next);
        ++switches;
    }

    // One pass with the left button held over the topic's button; the next pass of the
    // run releases it.
    void ChooseTopic(int topic)
    {
        clock.Advance(dice() % 200);
        Pass(TopicPress(topic), true);
        ASSERT_EQ(Screen().GetChoice(), topic) << "cycle " << cycle;
        ASSERT_EQ(GeneratorName(Example()), RUN_TOPICS[topic - 1].generator);
        ASSERT_TRUE(LooksFresh(Example()));
    }

    void Cycle()
    {
        ++cycle;
        if (dice() % 2 == 0) {
            PlayThrough();
        } else {
            SwitchTopic();
        }
    }

    // The same state every time: topic 1 freshly chosen (through another topic when it
    // is the current one), its example not yet stepped.
    void ToCanonicalState()
    {
        if (Screen().GetChoice() == 1) {
            ChooseTopic(2);
            Pass(IDLE_AWAY);
        }
        ChooseTopic(1);
    }

private:
    // A 10 by 10 example: generation (the wall grower takes the most steps), flood and trace.
    static constexpr int MAX_EXAMPLE_STEPS = 10 * 100 + 100 + 2 * 100;

    cProgramDriver& driver;
    cFakeClock& clock;
    std::mt19937 dice;
    long passes = 0;
    int cycle = 0;
    int restarts = 0;
    int switches = 0;
};

TEST(LongRun, ExplanationScreenThroughAThousandRestartsAndTopicSwitches)
{
    constexpr uint32_t SEED = 4242;
    constexpr int TARGET = 1000;
    constexpr int WARM_UP_CYCLES = 20;
    constexpr int MAX_CYCLES = 10 * TARGET;
    SCOPED_TRACE("seed " + std::to_string(SEED));
    cTempWorkDir workDir;
    cFakeClock clock(7000);
    SeedRandomWith(SEED);
    {
        cProgramDriver warmUp;  // first use of the fonts and the picture loader
        warmUp.GoTo(GS_HOWTO);
        warmUp.Frame(IDLE_AWAY, true);
    }
    const size_t heapWithoutScreen = LiveHeapBytes();
    size_t early = 0;
    size_t late = 0;
    {
        cProgramDriver driver;
        driver.GoTo(GS_HOWTO);
        cHowToRun run(driver, clock, SEED);
        run.Pass(IDLE_AWAY, true);
        for (int cycle = 0; cycle < MAX_CYCLES && (run.Restarts() < TARGET || run.Switches() < TARGET); ++cycle) {
            run.Cycle();
            ASSERT_FALSE(HasFatalFailure());
            if (cycle == WARM_UP_CYCLES) {
                run.ToCanonicalState();
                early = LiveHeapBytes();
            }
        }
        EXPECT_GE(run.Restarts(), TARGET);
        EXPECT_GE(run.Switches(), TARGET);
        run.ToCanonicalState();
        late = LiveHeapBytes();
        std::cout << run.Restarts() << " restarts, " << run.Switches() << " topic switches, heap "
                  << static_cast<long>(late) - static_cast<long>(early) << " bytes\n";
    }
    const size_t heapAfter = LiveHeapBytes();
    EXPECT_LE(late, early + HEAP_SLACK) << "the heap grew by " << late - early << " bytes while the screen ran";
    EXPECT_LE(heapAfter, heapWithoutScreen + HEAP_SLACK)
        << "the heap kept " << heapAfter - heapWithoutScreen << " bytes after the screen was gone";
}

// ---- The maze screen ----------------------------------------------------------------

constexpr int CELLS[] = {5, 25, 50};
constexpr MouseSnapshot SPEED_NINE = {438, 35, LEFT};

// Builds a maze screen from the settings, runs its maze at speed 9 to the end, and leaves
// through "Terug" to the menu.
void RunOneMaze(cProgramDriver& driver, cFakeClock& clock, std::mt19937& dice, const cSettings& settings,
                long& passes)
{
    const std::string what = std::string(GENERATORS[settings.algorithm - 1].key) + " of "
        + std::to_string(CELLS[settings.size - 1]) + " cells, tempo " + std::to_string(settings.tempo);
    driver.Settings() = settings;
    driver.GoTo(GS_MAZE);
    gsMaze& screen = dynamic_cast<gsMaze&>(driver.Screen());
    ASSERT_EQ(GeneratorName(screen.GetMaze()), GENERATORS[settings.algorithm - 1].key) << what;
    const int n = screen.GetMaze().GetGrid().Size();
    ASSERT_EQ(n, CELLS[settings.size - 1]) << what;

    driver.Frame(IDLE_AWAY, true);
    if (screen.GetSpeedGroup().GetSelected() != 9) {
        driver.Frame(SPEED_NINE, false);
    }
    ASSERT_EQ(screen.GetSpeedGroup().GetSelected(), 9) << what;
    // Generation within 10 n^2 + 100 steps (the wall grower's bound), the flood and the
    // trace within n^2 each.
    const long bound = 12L * n * n + 100;
    for (long i = 0; i < bound && screen.GetMaze().GetPhase() != MAZE_SOLVED; ++i) {
        clock.Advance(dice() % 30);
        driver.Frame(IDLE_AWAY, ++passes % RENDER_EVERY == 0);
    }
    ASSERT_TRUE(SolvedWithShortestRoute(screen.GetMaze())) << what;
    EXPECT_EQ(screen.GetIndicator(), INDICATOR_DONE) << what;

    const Point back = VisibleCentre(CaptionRect(layout::MAZE_BACK));
    driver.Frame({back.x, back.y, LEFT}, true);
    ASSERT_EQ(driver.Pending(), GS_MENU) << what;
    driver.Change();
    ASSERT_EQ(driver.State(), GS_MENU);
    driver.Frame(IDLE_AWAY, true);
}

TEST(LongRun, MazeScreenThroughHundredsOfMazes)
{
    constexpr uint32_t SEED = 9090;
    constexpr int MAZES = 240;
    constexpr int WARM_UP_MAZES = 12;
    SCOPED_TRACE("seed " + std::to_string(SEED));
    cTempWorkDir workDir;
    cFakeClock clock(3000);
    SeedRandomWith(SEED);
    std::mt19937 dice(SEED);
    {
        cProgramDriver warmUp;
        for (int id : {GS_MENU, GS_MAZE}) {
            warmUp.GoTo(id);
            warmUp.Frame(IDLE_AWAY, true);
        }
    }
    const size_t heapWithoutScreens = LiveHeapBytes();
    size_t early = 0;
    size_t late = 0;
    int bySize[3] = {};
    {
        cProgramDriver driver;
        driver.GoTo(GS_MENU);
        long passes = 0;
        for (int maze = 0; maze < MAZES; ++maze) {
            const cSettings settings = {1 + static_cast<int>(dice() % 4), 1 + static_cast<int>(dice() % 3),
                                        1 + static_cast<int>(dice() % 3)};
            RunOneMaze(driver, clock, dice, settings, passes);
            ASSERT_FALSE(HasFatalFailure()) << "maze " << maze;
            ++bySize[settings.size - 1];
            if (maze == WARM_UP_MAZES - 1) {
                early = LiveHeapBytes();  // on the menu, between two mazes
            }
        }
        late = LiveHeapBytes();
        std::cout << MAZES << " mazes (" << bySize[0] << ", " << bySize[1] << ", " << bySize[2]
                  << " by size) in " << passes << " passes, heap " << static_cast<long>(late) - static_cast<long>(early)
                  << " bytes\n";
    }
    const size_t heapAfter = LiveHeapBytes();
    EXPECT_LE(late, early + HEAP_SLACK) << "the heap grew by " << late - early << " bytes over " << MAZES << " mazes";
    EXPECT_LE(heapAfter, heapWithoutScreens + HEAP_SLACK)
        << "the heap kept " << heapAfter - heapWithoutScreens << " bytes after the screens were gone";
}

}  // namespace
