// The whole program under random use: every screen driven by random mouse snapshots
// (inside and outside the window, any button mask) and a clock that jumps forward by
// random amounts, across the screen changes that the random presses cause, forced
// changes to random screens and close requests, for more than a million passes in all.
// After every pass the state is a valid id with a screen of its own class; every maze
// screen, when it is left, still solves its maze once speed 9 is chosen; and once the
// screens are gone the heap holds no more than before the run.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>
#include <random>
#include <string>

#include "HeapProbe.h"
#include "LiveMazeSupport.h"
#include "RouteCheck.h"
#include "TestSupport.h"
#include "app/Random.h"
#include "cProgramDriver.h"
#include "app/GameStates.h"
#include "screens/gsMaze.h"

namespace {

constexpr MouseSnapshot IDLE_OVER_MAZE = {250, 300, 0};     // over the maze area, nothing held
constexpr MouseSnapshot SPEED_NINE = {438, 35, LEFT};  // a press on the last speed box

// A full Render costs as much as some hundred passes of Logic, so the run renders on
// every RENDER_EVERY-th random pass and on every pass right after a screen change, and
// on every SOLVING_RENDER_EVERY-th pass that runs a maze to its end; every pass runs
// HandleEvents and Logic.
constexpr long RENDER_EVERY = 100;
constexpr long SOLVING_RENDER_EVERY = 1000;

// The program's pictures, the small ones at the sizes they have. The five explanation
// pages and the about page fill the whole window in the program; here they are a
// quarter of that, since loading window-sized pictures on every visit of those screens
// would take most of the run's time and add nothing to what it tests.
struct PictureFile {
    const char* name;
    int w;
    int h;
};
const PictureFile PICTURES[] = {
    {"r.png", 6, 6},         {"d.png", 6, 8},           {"check.png", 18, 25},
    {"header.png", 470, 270}, {"instructies.png", 238, 115}, {"mg.png", 250, 275},
    {"hk.png", 250, 275},    {"bin.png", 250, 275},     {"prms.png", 250, 275},
    {"dstr.png", 250, 275},  {"over.png", 250, 275},
};

struct RandomCase {
    const char* name;
    uint32_t seed;  // of the test's input and of the program's random stream
    bool pictures;  // whether the Media pictures are present
    Uint32 clockStart;
};

// Random passes per case, not counting the passes that solve a maze before it is left.
// The sanitizer build does the full million over the two cases; the normal build, where
// no sanitizer looks on, does two fifths of that to keep the everyday suite quick.
constexpr long PASSES_PER_CASE = ADDRESS_SANITIZED ? 500000 : 200000;

void PrintTo(const RandomCase& c, std::ostream* out)
{
    *out << c.name << " (seed " << c.seed << ")";
}

// What one run saw.
struct RunTally {
    std::array<long, GS_EXIT + 1> passesOn{};  // random passes by state id
    std::array<long, GS_EXIT + 1> buildsOf{};  // screens built, by state id
    long screenBuilds = 0;
    long exits = 0;
    long mazesSolved = 0;
    long solvingPasses = 0;
};

class cRandomRun {
public:
    cRandomRun(const RandomCase& testCase, cFakeClock& clock) : testCase(testCase), clock(clock), dice(testCase.seed) {}

    void Run(long passes, RunTally& tally)
    {
        out = &tally;
        Start();
        for (pass = 0; pass < passes && !::testing::Test::HasFailure(); ++pass) {
            OnePass();
        }
        if (!::testing::Test::HasFailure() && driver->State() == GS_MAZE) {
            CheckMazeSolves();  // the last maze is left too, when the screens go
        }
        driver.reset();
    }

private:
    uint32_t Below(uint32_t limit) { return static_cast<uint32_t>(dice() % limit); }
    int Between(int low, int high) { return low + static_cast<int>(Below(static_cast<uint32_t>(high - low + 1))); }
    std::string Where() const
    {
        return std::string(testCase.name) + ", seed " + std::to_string(testCase.seed) + ", pass "
            + std::to_string(pass);
    }

    void Start()
    {
        driver = std::make_unique<cProgramDriver>();
        justChanged = true;
        forceCountdown = NewCountdown();
        Entered();
    }

    long NewCountdown() { return Between(300, 3000); }

    // A random screen, or every other time the one that has had the fewest passes so far:
    // the intro's button covers most of the top of the window and is left quickly.
    int ForcedState()
    {
        if (Below(2) == 0) {
            return Between(GS_INTRO, GS_ABOUT);
        }
        int least = GS_INTRO;
        for (int id = GS_INTRO; id <= GS_ABOUT; ++id) {
            if (out->passesOn[id] < out->passesOn[least]) {
                least = id;
            }
        }
        return least;
    }

    void OnePass()
    {
        const int state = driver->State();
        ++out->passesOn[state];
        AdvanceClock();
        const bool quit = Below(QUIT_ONE_IN) == 0;
        if (quit) {
            SDL_Event event;
            event.type = SDL_QUIT;
            SDL_PushEvent(&event);
        }
        NextSnapshot();
        driver->Frame(mouse, justChanged || pass % RENDER_EVERY == 0);
        if (--forceCountdown <= 0) {
            driver->Manager().RequestState(ForcedState());
            forceCountdown = NewCountdown();
        }
        const int pending = driver->Pending();
        if (quit && pending != GS_EXIT) {
            ADD_FAILURE() << "a close request did not become GS_EXIT: " << Where();
            return;
        }
        if (pending != GS_NONE && state == GS_MAZE) {
            CheckMazeSolves();
        }
        justChanged = driver->Change();
        CheckState(state, pending);
        if (driver->State() == GS_EXIT) {
            ++out->exits;
            driver.reset();  // the program would end here; the run goes on with a new one
            Start();
        } else if (justChanged) {
            Entered();
        }
    }

    // After ChangeState: the state id is valid and the screen is of its class; an exit
    // keeps the screen it had.
    void CheckState(int before, int pending)
    {
        const int now = driver->State();
        const int expected = pending == GS_NONE ? before : pending;
        if (now < GS_INTRO || now > GS_EXIT || now != expected) {
            ADD_FAILURE() << "state " << now << ", expected " << expected << ": " << Where();
            return;
        }
        const int screenState = now == GS_EXIT ? before : now;
        if (!ScreenMatchesState(driver->Screen(), screenState)) {
            ADD_FAILURE() << "the screen does not belong to state " << screenState << ": " << Where();
        }
        if (now != GS_EXIT && driver->Pending() != GS_NONE) {
            ADD_FAILURE() << "request " << driver->Pending() << " left after a change: " << Where();
        }
    }

    void Entered()
    {
        ++out->screenBuilds;
        ++out->buildsOf[driver->State()];
    }

    // Mostly short steps, now and then seconds or minutes, and rarely any amount up to
    // the whole 32-bit range, which carries the clock across its wrap from 2^32 - 1 to 0
    // (the case that starts just below the wrap crosses it early on).
    void AdvanceClock()
    {
        const uint32_t kind = Below(1000);
        if (kind == 0) {
            clock.Advance(static_cast<Uint32>(dice()));
            return;
        }
        const uint32_t limit = kind < 700 ? 21 : kind < 950 ? 401 : kind < 990 ? 10001 : 200001;
        clock.Advance(Below(limit));
    }

    Uint8 NextMask() { return Below(2) == 0 ? 0 : static_cast<Uint8>(Below(256)); }

    // The pointer rests, moves a little, jumps anywhere around the window, or now and then
    // reports a coordinate far outside it.
    void NextSnapshot()
    {
        static const int FAR[] = {INT_MIN, -70000, -32769, -32768, -1, 32767, 32768, 65536, INT_MAX};
        const uint32_t kind = Below(100);
        if (kind < 45) {
            return;  // held as it was, buttons included
        }
        mouse.buttons = NextMask();
        if (kind < 75 && mouse.x > -10000 && mouse.x < 10000 && mouse.y > -10000 && mouse.y < 10000) {
            mouse.x += Between(-15, 15);
            mouse.y += Between(-15, 15);
        } else if (kind < 98) {
            mouse.x = Between(-150, 650);
            mouse.y = Between(-150, 700);
        } else {
            mouse.x = FAR[Below(std::size(FAR))];
            mouse.y = FAR[Below(std::size(FAR))];
        }
    }

    // The maze screen is about to be left: with speed 9 chosen through its box, the maze
    // must be solved within the steps its size allows. The wall grower may take several
    // steps per cell, so generation is allowed 10 n^2 + 100 steps; the flood reaches at
    // least one new cell per step and the trace takes one step per route cell, n^2 each.
    void CheckMazeSolves()
    {
        gsMaze& screen = dynamic_cast<gsMaze&>(driver->Screen());
        const int n = screen.GetMaze().GetGrid().Size();
        if (screen.GetSpeedGroup().GetSelected() != 9) {
            SolvingFrame(IDLE_OVER_MAZE);  // a box toggles on a press that follows a pass without one
            SolvingFrame(SPEED_NINE);
        }
        if (screen.GetSpeedGroup().GetSelected() != 9) {
            ADD_FAILURE() << "box 9 did not take the press: " << Where();
            return;
        }
        const long bound = 10L * n * n + 100 + 2L * n * n;
        for (long i = 0; i < bound && screen.GetMaze().GetPhase() != MAZE_SOLVED; ++i) {
            clock.Advance(Below(50));
            SolvingFrame(IDLE_OVER_MAZE);
        }
        const ::testing::AssertionResult solved = SolvedWithShortestRoute(screen.GetMaze());
        if (!solved) {
            ADD_FAILURE() << "a maze of " << n << " cells at speed 9: " << solved.message() << ": " << Where();
            return;
        }
        if (screen.GetIndicator() != INDICATOR_DONE) {
            ADD_FAILURE() << "solved without the check mark: " << Where();
        }
        ++out->mazesSolved;
    }

    void SolvingFrame(const MouseSnapshot& m)
    {
        driver->Frame(m, ++out->solvingPasses % SOLVING_RENDER_EVERY == 0);
    }

    static constexpr uint32_t QUIT_ONE_IN = 40000;

    const RandomCase& testCase;
    cFakeClock& clock;
    std::mt19937 dice;
    std::unique_ptr<cProgramDriver> driver;
    RunTally* out = nullptr;
    MouseSnapshot mouse = IDLE_OVER_MAZE;
    long pass = 0;
    long forceCountdown = 0;
    bool justChanged = true;
};

// Builds and draws every screen once, so that what the libraries set up on first use
// (glyph caches, picture decoders) is in place before the heap is measured.
void WarmUp()
{
    cProgramDriver driver;
    for (int id = GS_INTRO; id <= GS_ABOUT; ++id) {
        driver.GoTo(id);
        driver.Frame(IDLE_OVER_MAZE, true);
    }
}

class RandomUse : public ::testing::TestWithParam<RandomCase> {};

TEST_P(RandomUse, EveryScreenStaysSoundAndMemoryReturns)
{
    const RandomCase& c = GetParam();
    cTempWorkDir workDir;
    if (c.pictures) {
        for (const PictureFile& p : PICTURES) {
            workDir.WritePicture(p.name, p.w, p.h, {40, 90, 160});
        }
    }
    cFakeClock clock(c.clockStart);
    SeedRandomWith(c.seed);
    RunTally tally;
    WarmUp();

    const size_t heapBefore = LiveHeapBytes();
    {
        cRandomRun run(c, clock);
        run.Run(PASSES_PER_CASE, tally);
    }
    const size_t heapAfter = LiveHeapBytes();
    ASSERT_FALSE(HasFailure());

    // Every screen change builds a screen with its surfaces and, on three screens, a maze:
    // thousands of them. The slack leaves room for a few small blocks that a library may
    // keep from one call to the next, far less than one lost label or maze per change.
    constexpr size_t SLACK = 4096;
    EXPECT_LE(heapAfter, heapBefore + SLACK) << "the heap grew by " << heapAfter - heapBefore << " bytes over "
                                             << tally.screenBuilds << " screens";

    long total = 0;
    for (int id = GS_INTRO; id <= GS_ABOUT; ++id) {
        total += tally.passesOn[id];
    }
    for (int id = GS_INTRO; id <= GS_ABOUT; ++id) {
        // At least a quarter of an even share.
        EXPECT_GE(tally.passesOn[id] * 24, total) << "screen " << id << " got " << tally.passesOn[id] << " passes";
    }
    EXPECT_GE(tally.exits, 5) << "the run ended the program too rarely";
    // Every maze screen that is left gets its maze solved (checked as it goes); this makes
    // sure the random run visited the maze screen often enough for that to mean something.
    EXPECT_GE(tally.mazesSolved, PASSES_PER_CASE / 10000) << "too few mazes were run to their end";

    std::cout << c.name << ": " << total << " passes (";
    for (int id = GS_INTRO; id <= GS_ABOUT; ++id) {
        std::cout << (id > GS_INTRO ? ", " : "") << tally.passesOn[id];
    }
    std::cout << "), builds (";
    for (int id = GS_INTRO; id <= GS_ABOUT; ++id) {
        std::cout << (id > GS_INTRO ? ", " : "") << tally.buildsOf[id];
    }
    std::cout << "), " << tally.screenBuilds << " screens built, " << tally.exits << " exits, "
              << tally.mazesSolved << " mazes solved in " << tally.solvingPasses << " passes, heap "
              << static_cast<long>(heapAfter) - static_cast<long>(heapBefore) << " bytes\n";
}

const RandomCase RANDOM_CASES[] = {
    {"WithoutPictures", 20240611u, false, 1000},
    {"WithPicturesAcrossTheClockWrap", 7777u, true, 0xFFFFFFFFu - 600000u},
};
static_assert(!ADDRESS_SANITIZED || PASSES_PER_CASE * std::size(RANDOM_CASES) >= 1000000,
              "the sanitizer build drives the screens for a million passes in all");

INSTANTIATE_TEST_SUITE_P(Table, RandomUse, ::testing::ValuesIn(RANDOM_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
