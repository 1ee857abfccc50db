// Taps: a press and its release that both arrive before a pass reads the mouse count as the
// shortest held click, held in that pass where it was pressed and released in the next.
// The events are pushed into SDL's queue, as the window system delivers them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "LiveMazeSupport.h"
#include "ScreenTestSupport.h"
#include "screens/gsAbout.h"
#include "screens/gsMaze.h"
#include "screens/gsMenu.h"
#include "screens/gsParams.h"

namespace {


void PushButton(Uint8 type, Uint8 button, int x, int y)
{
    SDL_Event event = {};
    event.type = type;
    event.button.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Uint16>(x);
    event.button.y = static_cast<Uint16>(y);
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

void PushTap(int x, int y)
{
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
}

// One pass as the main loop runs it, with whatever events were pushed before.
void Pass(cGameState& screen)
{
    screen.HandleEvents();
    screen.Logic();
}

class Taps : public testing::Test {
protected:
    void SetUp() override { DrainEvents(); }
    void TearDown() override { DrainEvents(); }

    cTempWorkDir dir;
    cFakeClock clock{1000};
    cManagerGuard guard{GS_MENU};
};

struct TapCase {
    const char* name;
    std::function<std::unique_ptr<cGameState>()> build;
    Point where;
    // What one tap must have done, and must still be so after the next passes.
    std::function<bool(const cGameState&, cManagerGuard&)> acted;
};

void PrintTo(const TapCase& c, std::ostream* out)
{
    *out << c.name;
}

class TapActsOnce : public Taps, public testing::WithParamInterface<TapCase> {};

TEST_P(TapActsOnce, HeldForOnePassWhereItWasPressedThenReleased)
{
    const TapCase& c = GetParam();
    guard.Settings() = {3, 1, 1};  // a small binary tree at a step a second, for the maze screen
    std::unique_ptr<cGameState> screen = c.build();
    Pass(*screen);  // a pass without any button
    PushTap(c.where.x, c.where.y);
    Pass(*screen);
    EXPECT_EQ(screen->mouseButtons & LEFT, LEFT) << "the tap is seen as held";
    EXPECT_EQ(screen->mouseX, c.where.x);
    EXPECT_EQ(screen->mouseY, c.where.y);
    EXPECT_TRUE(screen->ReleaseDue());
    EXPECT_TRUE(c.acted(*screen, guard));
    for (int pass = 0; pass < 3; ++pass) {
        Pass(*screen);
        EXPECT_EQ(screen->mouseButtons & LEFT, 0) << "released in the next pass";
        EXPECT_FALSE(screen->ReleaseDue());
        EXPECT_TRUE(c.acted(*screen, guard)) << "acted once only";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Widgets, TapActsOnce,
    testing::Values(
        TapCase{"MenuEntry", Make<gsMenu>, {400, 330},
                [](const cGameState&, cManagerGuard& g) { return g.Manager().GetNextState() == GS_PARAMS; }},
        TapCase{"SpeedBox", Make<gsMaze>, {375, 35},  // box 6
                [](const cGameState& s, cManagerGuard&) {
                    return dynamic_cast<const gsMaze&>(s).GetSpeedGroup().GetSelected() == 6;
                }},
        TapCase{"AboutTerug", Make<gsAbout>, {40, 525},
                [](const cGameState&, cManagerGuard& g) { return g.Manager().GetNextState() == GS_MENU; }}),
    [](const testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

TEST_F(Taps, ATappedBoxTogglesOnceAndASecondTapTogglesItBack)
{
    gsParams params;
    Pass(params);
    for (int tap = 1; tap <= 2; ++tap) {
        PushTap(190, 168);  // "Klein"
        Pass(params);
        Pass(params);
        guard.Manager().RequestState(GS_NONE);
        // "Genereer" writes the boxes: "Klein" (1) after the first tap, no size after the second.
        PushTap(400, 520);
        Pass(params);
        EXPECT_EQ(guard.Settings().size, tap == 1 ? 1 : 0) << "after tap " << tap;
        Pass(params);
    }
}

TEST_F(Taps, APressThatStartsOutsideABoxDoesNotToggleIt)
{
    gsParams params;
    Pass(params);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 120, 168);  // left of "Klein"'s box
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 190, 168);    // released on it
    Pass(params);
    Pass(params);
    PushTap(400, 520);  // "Genereer"
    Pass(params);
    EXPECT_EQ(guard.Settings().size, 3) << "Groot is still the checked size";
}

TEST_F(Taps, OtherButtonsAndAPassWithoutPressesLeaveTheSnapshotAlone)
{
    gsMenu menu;
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 400, 330);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 400, 330);
    Pass(menu);
    EXPECT_EQ(menu.mouseButtons & LEFT, 0);
    EXPECT_FALSE(menu.ReleaseDue());
    EXPECT_EQ(guard.Manager().GetNextState(), GS_NONE);
}

TEST_F(Taps, TheCloseRequestStillWins)
{
    gsMenu menu;
    Pass(menu);
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 0);
    PushTap(400, 330);  // "Genereer doolhof"
    Pass(menu);
    EXPECT_EQ(guard.Manager().GetNextState(), GS_EXIT);
}

}  // namespace
