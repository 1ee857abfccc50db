/*
 * Runs the program's screens from a test, one frame or one state change at a time. The driver owns
 * the state manager and publishes it through gStateManager while it lives. Frame does not call
 * ChangeState itself, so a state requested during a frame waits for Change.
 */
#include "cProgramDriver.h"

#include <typeinfo>

#include "app/GameStates.h"
#include "screens/gsAbout.h"
#include "screens/gsHowTo.h"
#include "screens/gsIntro.h"
#include "screens/gsMaze.h"
#include "screens/gsMenu.h"
#include "screens/gsParams.h"

cProgramDriver::cProgramDriver()
{
    manager = std::make_unique<cStateManager>(GS_INTRO);
    gStateManager = manager.get();
}

cProgramDriver::~cProgramDriver()
{
    gStateManager = nullptr;
    manager.reset();
}

void cProgramDriver::Frame(const MouseSnapshot& mouse, bool render)
{
    cGameState& screen = Screen();
    screen.HandleEvents();
    // Set after HandleEvents, so Logic starts from the snapshot whatever the event handling
    // stored.
    screen.mouseX = mouse.x;
    screen.mouseY = mouse.y;
    screen.mouseButtons = mouse.buttons;
    screen.Logic();
    if (render) {
        screen.Render();
    }
}

bool cProgramDriver::Change()
{
    // Read before ChangeState, so the answer concerns the request this call handles.
    const int pending = Pending();
    manager->ChangeState();
    return pending != GS_NONE && pending != GS_EXIT;
}

void cProgramDriver::GoTo(int state)
{
    manager->RequestState(state);
    Change();
}

bool ScreenMatchesState(const cGameState& screen, int state)
{
    // Only the exact class counts: a type derived from the expected screen would not match.
    const std::type_info& built = typeid(screen);
    switch (state) {
    case GS_INTRO:
        return built == typeid(gsIntro);
    case GS_MENU:
        return built == typeid(gsMenu);
    case GS_PARAMS:
        return built == typeid(gsParams);
    case GS_MAZE:
        return built == typeid(gsMaze);
    case GS_HOWTO:
        return built == typeid(gsHowTo);
    case GS_ABOUT:
        return built == typeid(gsAbout);
    default:
        return false;
    }
}
