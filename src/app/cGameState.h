#pragma once
// Base of every screen: one mouse snapshot per pass, filled by HandleEvents, which the
// screen's Logic reads; Render draws the whole window and flips it.
#include "SDL.h"

class cGameState {
public:
    cGameState() = default;
    cGameState(const cGameState&) = delete;
    cGameState& operator=(const cGameState&) = delete;

    // Drains the event queue (a close request becomes GS_EXIT on gStateManager),
    // then stores the mouse position and button mask. Shared by all screens.
    virtual void HandleEvents();
    virtual void Logic() = 0;
    virtual void Render() = 0;
    virtual ~cGameState() = default;

    // The snapshot of the current pass; public so that tests can drive Logic directly.
    int mouseX = 0;
    int mouseY = 0;
    Uint8 mouseButtons = 0;  // bit 0 is the left button
};
