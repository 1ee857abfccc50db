#include "app/cGameState.h"

#include "app/GameStates.h"
#include "app/Globals.h"
#include "app/Ticks.h"
#include "app/cStateManager.h"
#include "gfx/cDamage.h"

void cGameState::HandleEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Only the window's close request matters; the keyboard and everything else is
        // ignored. A window whose picture was lost gets all of it again.
        if (event.type == SDL_QUIT) {
            gStateManager->RequestState(GS_EXIT);
        } else if (event.type == SDL_VIDEOEXPOSE) {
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
