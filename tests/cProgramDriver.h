#pragma once
// Runs the program's real screens pass by pass as its main loop does, with the mouse
// snapshot supplied by the test (SDL's dummy video driver has no mouse of its own): a
// real state manager built with the screen factory, installed as gStateManager while
// the driver lives. No pass waits: the one-millisecond pause of the loop is left out.
#include <memory>

#include "SDL.h"
#include "app/cGameState.h"
#include "app/cSettings.h"
#include "app/cStateManager.h"

struct MouseSnapshot {
    int x;
    int y;
    Uint8 buttons;
};

class cProgramDriver {
public:
    // Starts on the intro screen, as the program does.
    cProgramDriver();
    ~cProgramDriver();
    cProgramDriver(const cProgramDriver&) = delete;
    cProgramDriver& operator=(const cProgramDriver&) = delete;

    // The first part of a pass: HandleEvents (which also takes SDL's events, so a close
    // request pushed beforehand arrives), the snapshot, Logic, and Render when asked.
    void Frame(const MouseSnapshot& mouse, bool render);
    // The end of a pass: ChangeState. Answers true when it built another screen.
    bool Change();
    // Requests a state and carries the request out at once.
    void GoTo(int state);

    int State() const { return manager->GetState(); }
    int Pending() const { return manager->GetNextState(); }
    cStateManager& Manager() { return *manager; }
    cGameState& Screen() { return *manager->GetScreen(); }
    cSettings& Settings() { return manager->GetSettings(); }

private:
    std::unique_ptr<cStateManager> manager;
};

// True when the screen object is of the class the state id builds (ids 1 to 6).
bool ScreenMatchesState(const cGameState& screen, int state);
