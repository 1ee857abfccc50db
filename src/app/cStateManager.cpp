#include "app/cStateManager.h"

#include "app/GameStates.h"
#include "screens/ScreenFactory.h"

cStateManager* gStateManager = nullptr;

cStateManager::cStateManager(int firstState) : cStateManager(firstState, CreateScreen) {}

cStateManager::cStateManager(int firstState, ScreenBuilder builder)
    : nextState(GS_NONE), currentState(firstState), buildScreen(builder)
{
    currentScreen.reset(buildScreen(firstState));
    settings = std::make_unique<cSettings>();
}

std::string cStateManager::DescribeScreen() const
{
    return ::DescribeScreen(currentState, *currentScreen);
}

void cStateManager::RequestStep()
{
    RequestScreenStep(currentState, *currentScreen);
}

void cStateManager::RequestState(int id)
{
    if (nextState != GS_EXIT) {
        nextState = id;
    }
}

void cStateManager::ChangeState()
{
    if (nextState == GS_NONE) {
        return;
    }
    if (nextState == GS_EXIT) {
        // The loop ends after this pass; the screen stays until the manager goes.
        currentState = GS_EXIT;
        return;
    }
    // The old screen is gone before the new one is built, so two screens never hold
    // their pictures and mazes at the same time.
    currentScreen.reset();
    currentScreen.reset(buildScreen(nextState));
    currentState = nextState;
    nextState = GS_NONE;
}
