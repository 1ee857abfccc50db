#include "app/cGameState.h"

#include "app/Ticks.h"
#include "app/Pacing.h"
#include "app/GameStates.h"
#include "app/cStateManager.h"

namespace {
bool WindowRestored(const SDL_Event& event)
{
    return event.type == SDL_ACTIVEEVENT && event.active.gain != 0 && (event.active.state & SDL_APPACTIVE) != 0;
}
}  // namespace

void cGameState::HandleEvents()
{
    SDL_Event event;
    bool leftPressed = false;
    int pressX = 0;
    int pressY = 0;
    while (SDL_PollEvent(&event)) {
        // Only the window's close request and the left button's presses matter; the
        // keyboard and everything else is ignored. A window that was uncovered or restored,
        // whose picture the window system may have lost, is drawn whole again.
        if (event.type == SDL_QUIT) {
            gStateManager->RequestState(GS_EXIT);
        } else if (event.type == SDL_VIDEOEXPOSE || WindowRestored(event)) {
            RedrawAll();
        } else if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
            leftPressed = true;
            pressX = event.button.x;
            pressY = event.button.y;
        }
    }
    mouseButtons = SDL_GetMouseState(&mouseX, &mouseY);
    // A press released again before this pass (a tap: both arrive together) would never be
    // seen in the snapshot. It is seen as held for this one pass, where it was pressed, and
    // released in the next, which comes at once: the shortest possible held click.
    const Uint8 left = SDL_BUTTON(SDL_BUTTON_LEFT);
    releaseDue = leftPressed && (mouseButtons & left) == 0;
    if (releaseDue) {
        mouseButtons |= left;
        mouseX = pressX;
        mouseY = pressY;
    }
}

Uint32 cGameState::TimeUntilChange(Uint32 now) const
{
    return changeTimer ? changeTimer(now) : NOTHING_DUE;
}

Uint32 cGameState::TimeUntilPresent(Uint32 now) const
{
    return presentWaits ? WaitUntilDue(now, presentNotedAt, presentWait) : NOTHING_DUE;
}

bool cGameState::TakeWholeWindowDue()
{
    const bool due = wholeWindowDue;
    wholeWindowDue = false;
    return due;
}

void cGameState::NotePresentWait(Uint32 now, Uint32 wait)
{
    presentWaits = wait != NOTHING_DUE;
    presentNotedAt = now;
    presentWait = wait;
}
