#pragma once
// Owns the current screen and the settings record, and replaces the screen once per pass
// when another one was requested.
#include <memory>
#include <string>

#include "app/cGameState.h"
#include "app/cSettings.h"

// Builds the screen for a state id; the caller owns the result.
using ScreenBuilder = cGameState* (*)(int id);

class cStateManager {
public:
    // Builds the first screen, then the settings record (so the first screen must not use it).
    explicit cStateManager(int firstState);
    // The same with screens of the caller's making (the tests' stand-in screens).
    cStateManager(int firstState, ScreenBuilder builder);
    cStateManager(const cStateManager&) = delete;
    cStateManager& operator=(const cStateManager&) = delete;

    // Asks for a change at the end of the pass; a later request replaces an earlier one,
    // except that GS_EXIT, once requested, stays.
    void RequestState(int id);
    // Carries out the pending request, if any. GS_EXIT keeps the current screen.
    void ChangeState();

    int GetState() const { return currentState; }
    int GetNextState() const { return nextState; }
    cGameState* GetScreen() const { return currentScreen.get(); }
    cSettings& GetSettings() { return *settings; }
    // The current screen told as JSON for keyboard and screen-reader users: its name, the
    // text in place of its picture, its controls in reading order and, on the maze screen,
    // how far the maze is (screens/cScreenDescription.h).
    std::string DescribeScreen() const;
    // Asks the current screen for one step of its paused maze (the browser page's "Stap"):
    // the maze screen runs it in its next Logic if the maze is paused and not solved, and
    // drops it otherwise; every other screen ignores it.
    void RequestStep();

private:
    int nextState;
    int currentState;
    std::unique_ptr<cGameState> currentScreen;
    std::unique_ptr<cSettings> settings;
    ScreenBuilder buildScreen;
};

// The program's one state manager, which the screens ask for the next screen; set while
// the program runs, null before and after.
extern cStateManager* gStateManager;
