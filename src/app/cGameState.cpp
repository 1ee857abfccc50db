#include "app/cGameState.h"

#include "app/GameStates.h"
#include "app/Globals.h"
#include "app/Ticks.h"
#include "app/cStateManager.h"
#include "gfx/cDamage.h"

namespace {
bool WindowRestored(const SDL_Event& event)
{
    return event.type == SDL_ACTIVEEVENT && event.active.gain != 0 && (event.active.state & SDL_APPACTIVE) != 0;
}
}  // namespace

void cGameState::HandleEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Only the window's close request matters; the keyboard and everything else is
        // ignored. A window that was uncovered or restored, whose picture the window system
        // may have lost, is drawn whole again.
        if (event.type == SDL_QUIT) {
            gStateManager->RequestState(GS_EXIT);
        } else if (event.type == SDL_VIDEOEXPOSE || WindowRestored(event)) {
            RedrawAll();
        }
    }
    mouseButtons = SDL_GetMouseState(&mouseX, &mouseY);
}

void cGameState::Render()
{
    if (wholeWindowDue) {
        wholeWindowDue = false;
        ForgetDrawn();
        gDamage.AddWindow();
    }
    NoteChanges();
    gDamage.Redraw([this] { DrawScene(); });
    gDamage.Present(GetTicks());
}

Uint32 cGameState::TimeUntilChange(Uint32) const
{
    return NOTHING_DUE;
}

void cGameState::RedrawAll()
{
    wholeWindowDue = true;
}
