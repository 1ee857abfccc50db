// The screen state machine: requests, screen changes, the settings record, and the
// shared input routine of every screen.
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "app/cStateManager.h"

namespace {

using Log = std::vector<std::string>;

TEST(StateManager, ConstructionBuildsTheFirstScreenAndEmptySettings)
{
    // The guard is held by pointer so it can be destroyed inside the body; a plain local would
    // live until after the last check, too late to look at the log and gStateManager.
    auto guard = std::make_unique<cManagerGuard>(GS_INTRO);
    cStateManager& manager = guard->Manager();
    EXPECT_EQ(ScreenLog(), Log({"build 1"}));
    EXPECT_EQ(manager.GetState(), GS_INTRO);
    EXPECT_EQ(manager.GetNextState(), GS_NONE);
    ASSERT_NE(manager.GetScreen(), nullptr);
    EXPECT_EQ(static_cast<cFakeScreen*>(manager.GetScreen())->id, GS_INTRO);
    const cSettings& settings = manager.GetSettings();
    EXPECT_EQ(settings.algorithm, 0);
    EXPECT_EQ(settings.size, 0);
    EXPECT_EQ(settings.tempo, 0);

    guard.reset();
    // The log was not cleared, so the first build is still in it and the list also proves that the
    // screen is destroyed exactly once.
    EXPECT_EQ(ScreenLog(), Log({"build 1", "destroy 1"})) << "the manager owns its screen";
    EXPECT_EQ(gStateManager, nullptr);
}

struct RequestCase {
    const char* name;
    std::vector<int> requests;  // made in this order during one pass, on the menu
    int pendingAfterRequests;
    int stateAfterChange;
    int pendingAfterChange;
    Log logOfChange;  // empty when the menu screen stays
};

// GoogleTest finds this overload by the argument's namespace and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const RequestCase& c, std::ostream* out)
{
    *out << c.name;
}

class StateManagerRequests : public ::testing::TestWithParam<RequestCase> {};

TEST_P(StateManagerRequests, ChangeStateCarriesOutThePendingRequest)
{
    const RequestCase& c = GetParam();
    cManagerGuard guard(GS_MENU);
    cStateManager& manager = guard.Manager();
    cGameState* menuScreen = manager.GetScreen();
    // Building the guard already logged "build 2". Dropping it leaves logOfChange to hold nothing
    // but the entries of the change under test.
    ScreenLog().clear();

    for (int id : c.requests) {
        manager.RequestState(id);
    }
    EXPECT_EQ(manager.GetNextState(), c.pendingAfterRequests);
    EXPECT_EQ(manager.GetState(), GS_MENU) << "nothing changes before ChangeState";

    manager.ChangeState();
    EXPECT_EQ(manager.GetState(), c.stateAfterChange);
    EXPECT_EQ(manager.GetNextState(), c.pendingAfterChange);
    EXPECT_EQ(ScreenLog(), c.logOfChange);
    // Addresses are compared only when no screen was replaced. After a replacement the new screen
    // may reuse the freed address, so its id is checked instead.
    if (c.logOfChange.empty()) {
        EXPECT_EQ(manager.GetScreen(), menuScreen);
    } else {
        ASSERT_NE(manager.GetScreen(), nullptr);
        EXPECT_EQ(static_cast<cFakeScreen*>(manager.GetScreen())->id, c.stateAfterChange);
    }

    // A second ChangeState without a new request changes nothing, also after GS_EXIT.
    cGameState* screenAfter = manager.GetScreen();
    ScreenLog().clear();
    // In the exit cases GS_EXIT is still pending here, so this call also proves that a repeated
    // exit neither destroys nor rebuilds the screen.
    manager.ChangeState();
    EXPECT_EQ(manager.GetState(), c.stateAfterChange);
    EXPECT_EQ(manager.GetScreen(), screenAfter);
    EXPECT_TRUE(ScreenLog().empty());
}

// In the logs the old screen is destroyed before its successor is built, so the two never exist
// together. Asking for the current state is a real change: GS_MENU on the menu gives "destroy 2",
// then "build 2".
const RequestCase REQUEST_CASES[] = {
    {"NoRequest", {}, GS_NONE, GS_MENU, GS_NONE, {}},
    {"OneRequest", {GS_PARAMS}, GS_PARAMS, GS_PARAMS, GS_NONE, {"destroy 2", "build 3"}},
    {"LaterRequestWins", {GS_PARAMS, GS_ABOUT}, GS_ABOUT, GS_ABOUT, GS_NONE, {"destroy 2", "build 6"}},
    {"LaterRequestOfNothingWithdraws", {GS_HOWTO, GS_NONE}, GS_NONE, GS_MENU, GS_NONE, {}},
    {"ExitCannotBeReplaced", {GS_EXIT, GS_PARAMS, GS_NONE}, GS_EXIT, GS_EXIT, GS_EXIT, {}},
    {"ExitReplacesAnEarlierRequest", {GS_PARAMS, GS_EXIT}, GS_EXIT, GS_EXIT, GS_EXIT, {}},
    {"SameStateBuildsAFreshScreen", {GS_MENU}, GS_MENU, GS_MENU, GS_NONE, {"destroy 2", "build 2"}},
};

// The generator turns each case name into a test name, so names must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, StateManagerRequests, ::testing::ValuesIn(REQUEST_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StateManager, SettingsRecordOutlivesScreenChanges)
{
    cManagerGuard guard(GS_PARAMS);
    cStateManager& manager = guard.Manager();
    // The address is taken before any change and compared at the end, so a manager that copied the
    // values into a new record would fail even with equal fields.
    cSettings* record = &manager.GetSettings();
    *record = {4, 1, 3};
    for (int id : {GS_MAZE, GS_MENU, GS_PARAMS}) {
        manager.RequestState(id);
        manager.ChangeState();
    }
    EXPECT_EQ(&manager.GetSettings(), record);
    EXPECT_EQ(manager.GetSettings().algorithm, 4);
    EXPECT_EQ(manager.GetSettings().size, 1);
    EXPECT_EQ(manager.GetSettings().tempo, 3);
}

// One pass of the program's main loop.
void RunPass(cStateManager& manager)
{
    manager.GetScreen()->HandleEvents();
    manager.GetScreen()->Logic();
    manager.GetScreen()->Render();
    // ChangeState comes last because it may destroy the screen whose methods have just run. The
    // screen is fetched again for each call, and a caller must not keep an old pointer across
    // passes.
    manager.ChangeState();
}

class ScreenInput : public ::testing::Test {
protected:
    // SDL has one event queue for the whole process, so leftovers of an earlier test would
    // otherwise reach the first HandleEvents here.
    void SetUp() override { DrainEvents(); }
    void TearDown() override { DrainEvents(); }

    static void PushEvent(Uint8 type)
    {
        SDL_Event event = {};
        event.type = type;
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    }
};

TEST_F(ScreenInput, CloseRequestWinsOverTheScreensOwnRequestInThePass)
{
    cManagerGuard guard(GS_MENU);
    cStateManager& manager = guard.Manager();
    auto* menu = static_cast<cFakeScreen*>(manager.GetScreen());
    // The fake asks for GS_PARAMS during Logic, after HandleEvents has turned SDL_QUIT into
    // GS_EXIT. The later request must lose, although later requests normally win.
    menu->requestInLogic = GS_PARAMS;
    PushEvent(SDL_QUIT);

    menu->HandleEvents();
    EXPECT_EQ(manager.GetNextState(), GS_EXIT);
    SDL_Event leftOver;
    EXPECT_EQ(SDL_PollEvent(&leftOver), 0) << "HandleEvents drains the queue";

    menu->Logic();
    menu->Render();
    manager.ChangeState();
    EXPECT_EQ(manager.GetState(), GS_EXIT);
    EXPECT_EQ(manager.GetScreen(), menu) << "the last screen stays intact";
    EXPECT_EQ(ScreenLog(), Log({"build 2", "logic 2", "render 2"}));
}

TEST_F(ScreenInput, OtherEventsRequestNothing)
{
    cManagerGuard guard(GS_MENU);
    for (Uint8 type : {SDL_KEYDOWN, SDL_KEYUP, SDL_MOUSEBUTTONDOWN, SDL_ACTIVEEVENT, SDL_USEREVENT}) {
        PushEvent(type);
    }
    guard.Manager().GetScreen()->HandleEvents();
    EXPECT_EQ(guard.Manager().GetNextState(), GS_NONE);
    SDL_Event leftOver;
    EXPECT_EQ(SDL_PollEvent(&leftOver), 0);
}

TEST_F(ScreenInput, SnapshotHoldsTheMouseAfterTheQueueIsDrained)
{
    cManagerGuard guard(GS_MENU);
    cGameState* screen = guard.Manager().GetScreen();
    screen->mouseX = -7;
    screen->mouseY = -7;
    // These starting values cannot come from the warp below, so a snapshot that was never written
    // shows up as a failure.
    screen->mouseButtons = 0xFF;
    SDL_WarpMouse(123, 45);  // queues a motion event and moves SDL's pointer

    screen->HandleEvents();
    int x = 0;
    int y = 0;
    Uint8 buttons = SDL_GetMouseState(&x, &y);
    EXPECT_EQ(screen->mouseX, 123);
    EXPECT_EQ(screen->mouseY, 45);
    // The test does not control the real buttons, so it compares with SDL's own answer rather than
    // a fixed mask.
    EXPECT_EQ(screen->mouseButtons, buttons);
    EXPECT_EQ(x, 123);
}

TEST_F(ScreenInput, NewScreenSeesItsFirstSnapshotBeforeItsFirstLogic)
{
    cManagerGuard guard(GS_MENU);
    cStateManager& manager = guard.Manager();
    static_cast<cFakeScreen*>(manager.GetScreen())->requestInLogic = GS_ABOUT;

    SDL_WarpMouse(10, 20);
    RunPass(manager);
    EXPECT_EQ(ScreenLog(), Log({"build 2", "logic 2", "render 2", "destroy 2", "build 6"}))
        << "the new screen gets no call while it is being built";
    auto* about = static_cast<cFakeScreen*>(manager.GetScreen());
    // Logic has not yet run on the new screen, so the field still holds its initial -1.
    EXPECT_EQ(about->firstLogicX, -1);

    // A position other than 10, 20 tells a fresh snapshot from one left over from the previous
    // pass.
    SDL_WarpMouse(77, 88);
    RunPass(manager);
    EXPECT_EQ(about->firstLogicX, 77);
    EXPECT_EQ(about->firstLogicY, 88);
    EXPECT_EQ(manager.GetState(), GS_ABOUT);
}

}  // namespace
