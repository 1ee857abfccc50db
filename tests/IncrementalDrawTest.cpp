// Each pass redraws only what changed, yet after any run of passes the window holds exactly
// what a full redraw of the same state gives: every screen of the program's own list, every generator at every size
// and the explanation examples, with the program's own pictures, random mouse passes
// (hover, presses, box toggles, pause, route off and on, speed changes) and a fake clock.
// The runs are 1 to 20 passes long with no redraw from scratch inside, so a retained picture
// that goes stale only over several passes is seen too. And the loop may rest as long as a
// screen says nothing changes: a pass just before that time shows the same picture.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "LiveMazeSupport.h"
#include "ScreenTestSupport.h"
#include "app/Random.h"
#include "cProgramDriver.h"
#include "app/Display.h"
#include "gfx/cDamage.h"
#include "app/GameStates.h"
#include "screens/ScreenFactory.h"
#include "screens/gsHowTo.h"
#include "screens/gsMaze.h"

namespace {


// Places where the screens react, plus a few where nothing does; the random passes pick
// among them or anywhere in (and just outside) the window.
const Point HOT_SPOTS[] = {
    {30, 25},   {169, 35},  {270, 35},  {291, 35},  {312, 35},  {333, 35},  {354, 35},
    {375, 35},  {396, 35},  {417, 35},  {438, 35},  {250, 20},  {400, 330}, {400, 390},
    {400, 450}, {400, 520}, {450, 168}, {450, 218}, {450, 268}, {450, 318}, {190, 168},
    {190, 218}, {190, 268}, {190, 372}, {190, 422}, {190, 472}, {40, 520},  {400, 525},
    {50, 90},   {180, 90},  {270, 90},  {340, 90},  {430, 90},  {250, 300}, {440, 170},
};

// The window as the passes left it, to compare with the full redraw.
class cWindowCopy {
public:
    cWindowCopy() : copy(CreateScreenLikeSurface(WINDOW_WIDTH, WINDOW_HEIGHT)) {}
    void Take() { SDL_BlitSurface(gScreen, nullptr, copy.get(), nullptr); }
    // Empty when equal, else the first differing pixel and how many differ.
    std::string Difference() const
    {
        int differing = 0;
        std::ostringstream first;
        for (int y = 0; y < WINDOW_HEIGHT; ++y) {
            const auto* kept = static_cast<const Uint8*>(copy->pixels) + y * copy->pitch;
            const auto* now = static_cast<const Uint8*>(gScreen->pixels) + y * gScreen->pitch;
            if (std::memcmp(kept, now, WINDOW_WIDTH * 4) == 0) {
                continue;
            }
            for (int x = 0; x < WINDOW_WIDTH; ++x) {
                if (!(PixelRgb(copy.get(), x, y) == PixelRgb(gScreen, x, y)) && differing++ == 0) {
                    first << "(" << x << ", " << y << ") was " << PixelRgb(copy.get(), x, y)
                          << ", a full redraw gives " << PixelRgb(gScreen, x, y);
                }
            }
        }
        return differing == 0 ? "" : std::to_string(differing) + " pixels differ, first " + first.str();
    }

private:
    SurfacePtr copy;
};

struct DrawCase {
    std::string name;
    int state;
    cSettings settings;  // for the maze screen
    uint32_t seed;       // of the passes and of the program's random stream
};

// A readable name for a screen's cases; a screen this list does not know yet is named by
// its id, and is covered all the same.
std::string ScreenName(int state)
{
    switch (state) {
    case GS_INTRO:
        return "intro";
    case GS_MENU:
        return "menu";
    case GS_PARAMS:
        return "params";
    case GS_MAZE:
        return "maze";
    case GS_HOWTO:
        return "howto";
    case GS_ABOUT:
        return "about";
    default:
        return "screen" + std::to_string(state);
    }
}

// The seed of a screen's first or second run of random passes: its own for every screen.
uint32_t SeedFor(int state, int run)
{
    return 2 * static_cast<uint32_t>(state) - 1 + static_cast<uint32_t>(run);
}

void PrintTo(const DrawCase& c, std::ostream* out)
{
    *out << c.name << " (seed " << c.seed << ")";
}

class IncrementalDraw : public testing::TestWithParam<DrawCase> {
protected:
    void SetUp() override
    {
        const DrawCase& c = GetParam();
        random.seed(c.seed);
        SeedRandomWith(c.seed);
        gDamage.Reset();
        driver = std::make_unique<cProgramDriver>();
        driver->Settings() = c.settings;
        if (c.state != GS_INTRO) {
            driver->GoTo(c.state);
        }
    }
    void TearDown() override { gDamage.Reset(); }

    MouseSnapshot RandomMouse()
    {
        const bool anywhere = random() % 4 == 0;
        const Point spot = HOT_SPOTS[random() % std::size(HOT_SPOTS)];
        const int x = anywhere ? static_cast<int>(random() % 520) - 10 : spot.x + static_cast<int>(random() % 7) - 3;
        const int y = anywhere ? static_cast<int>(random() % 570) - 10 : spot.y + static_cast<int>(random() % 7) - 3;
        // Held in about a third of the passes, so presses start, last and end.
        const Uint8 buttons = random() % 3 == 0 ? LEFT : 0;
        return {x, y, buttons};
    }

    // One pass as the main loop runs it: Logic, then Render, which redraws only what
    // changed. A request to leave is dropped: leaving the screen is not what this test is
    // about, and a new screen draws everything anyway.
    void Pass(const MouseSnapshot& mouse)
    {
        driver->Frame(mouse, true);
        driver->Manager().RequestState(GS_NONE);
    }

    // How many passes run before the window is next compared: 1 to 20. A full redraw makes
    // the screens forget what their retained pictures hold, so a picture that only goes
    // stale over several passes shows only in a run with no redraw inside.
    long RunLength() { return 1 + static_cast<long>(random() % 20); }

    // The window as the run of passes left it against the same state drawn from scratch.
    void CompareWithFullRedraw(long firstPass, long lastPass, const MouseSnapshot& lastMouse)
    {
        window.Take();
        driver->Screen().RedrawAll();
        driver->Screen().Render();
        const std::string difference = window.Difference();
        ASSERT_EQ(difference, "") << "after passes " << firstPass << " to " << lastPass << " on state "
                                  << driver->State() << ", last mouse (" << lastMouse.x << ", " << lastMouse.y
                                  << ", " << int(lastMouse.buttons) << ")";
    }

    // Runs Logic alone for many passes (their drawing waits for the next Render), so the
    // big mazes also reach their search and solved phases.
    void Skip(long passes)
    {
        for (long i = 0; i < passes; ++i) {
            clock.Advance(random() % 3);
            driver->Frame({250, 300, 0}, false);
        }
    }

    // Presses the fastest speed box and runs Logic until the maze is solved.
    void FinishMaze()
    {
        const auto& screen = dynamic_cast<const gsMaze&>(driver->Screen());
        driver->Frame({250, 300, 0}, false);
        if (screen.GetSpeedGroup().GetSelected() != 9) {
            driver->Frame({438, 35, LEFT}, false);
        }
        for (long i = 0; i < 100000 && screen.GetMaze().GetPhase() != MAZE_SOLVED; ++i) {
            driver->Frame({250, 300, 0}, false);
        }
        ASSERT_EQ(screen.GetMaze().GetPhase(), MAZE_SOLVED);
    }

    std::mt19937 random;
    cFakeClock clock{100000};
    std::unique_ptr<cProgramDriver> driver;
    cWindowCopy window;
    // The picture before a rest; one copy for all passes, since a window-sized surface made
    // and freed at every pass costs the sanitizer build more than the test itself.
    cWindowCopy beforeRest;
};

TEST_P(IncrementalDraw, RunsOfPassesEqualAFullRedraw)
{
    constexpr long PASSES = 2400;  // about 230 runs, each ending in a comparison
    bool solvedWithRoute = false;
    bool solvedWithoutRoute = false;
    long runStart = 0;
    long runEnd = RunLength() - 1;
    for (long pass = 0; pass < PASSES; ++pass) {
        // Mostly small steps of the clock, now and then a jump past the slowest step,
        // a hop of the busy square or an example's restart.
        clock.Advance(random() % 10 == 0 ? random() % 6000 : random() % 40);
        // In the second half the route box is also clicked on purpose now and then.
        const bool routeClick = pass > PASSES / 2 && pass % 60 < 2;
        const MouseSnapshot routeBox = {169, 35, static_cast<Uint8>(pass % 60 == 1 ? LEFT : 0)};
        const MouseSnapshot mouse = routeClick ? routeBox : RandomMouse();
        Pass(mouse);
        if (pass == runEnd || pass == PASSES - 1) {
            CompareWithFullRedraw(runStart, pass, mouse);
            if (HasFatalFailure()) {
                return;
            }
            // What the comparison saw: the solved maze with or without its route.
            if (const auto* maze = dynamic_cast<const gsMaze*>(&driver->Screen());
                maze && maze->GetMaze().GetPhase() == MAZE_SOLVED) {
                (maze->GetRouteGroup().GetSelected() != 0 ? solvedWithRoute : solvedWithoutRoute) = true;
            }
            runStart = pass + 1;
            runEnd = pass + RunLength();
        }
        if (pass % 50 == 49) {
            Skip(random() % 800);
        }
        if (pass == PASSES / 2 && driver->State() == GS_MAZE) {
            FinishMaze();  // the second half plays with the solved maze's route
        }
    }
    if (GetParam().state == GS_MAZE) {
        EXPECT_TRUE(solvedWithRoute && solvedWithoutRoute) << "the solved maze was not compared with and without route";
    }
}

TEST_P(IncrementalDraw, RestingUntilTheNextChangeMissesNothing)
{
    constexpr long PASSES = 400;
    constexpr Uint32 AN_HOUR = 3600000;
    long runStart = 0;
    long runEnd = RunLength() - 1;
    for (long pass = 0; pass < PASSES; ++pass) {
        clock.Advance(random() % 10 == 0 ? random() % 6000 : random() % 40);
        const MouseSnapshot mouse = RandomMouse();
        Pass(mouse);
        const Uint32 until = driver->Screen().TimeUntilChange(clock.Now());
        if (until > 1) {
            // The same mouse once more, just before the change is due: the picture stays.
            beforeRest.Take();
            clock.Advance((until == NOTHING_DUE ? AN_HOUR : until) - 1);
            Pass(mouse);
            ASSERT_EQ(beforeRest.Difference(), "") << "pass " << pass << " changed the picture "
                                               << (until == NOTHING_DUE ? std::string("though nothing was due")
                                                                        : std::to_string(until - 1) + " ms early");
        }
        if (pass == runEnd || pass == PASSES - 1) {
            CompareWithFullRedraw(runStart, pass, mouse);
            if (HasFatalFailure()) {
                return;
            }
            runStart = pass + 1;
            runEnd = pass + RunLength();
        }
        if (pass % 50 == 49) {
            Skip(random() % 800);
        }
    }
}

// Every screen in the program's own list: the maze screen with each generator at each size,
// every other screen (a new one too) with two seeds of random passes.
std::vector<DrawCase> AllCases()
{
    static const char* const GENERATORS[] = {"wallgrower", "huntkill", "binary", "prims"};
    static const char* const SIZES[] = {"5", "25", "50"};
    std::vector<DrawCase> cases;
    uint32_t mazeSeed = 100;
    for (int state : ScreenStates()) {
        const std::string name = ScreenName(state);
        if (state != GS_MAZE) {
            cases.push_back({name, state, {}, SeedFor(state, 0)});
            cases.push_back({name, state, {}, SeedFor(state, 1)});
            continue;
        }
        for (int algorithm = 1; algorithm <= 4; ++algorithm) {
            for (int size = 1; size <= 3; ++size) {
                cases.push_back({name + "_" + GENERATORS[algorithm - 1] + "_" + SIZES[size - 1], state,
                                 {algorithm, size, 3}, mazeSeed++});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, IncrementalDraw, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<DrawCase>& info) {
                             return info.param.name + "_" + std::to_string(info.param.seed);
                         });

}  // namespace
