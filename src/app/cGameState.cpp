#include "app/cGameState.h"

#include "app/GameStates.h"
#include "app/Globals.h"
#include "app/cStateManager.h"

void cGameState::HandleEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Only the window's close request matters; the keyboard and everything else is ignored.
        if (event.type == SDL_QUIT) {
            gStateManager->RequestState(GS_EXIT);
        }
    }
    mouseButtons = SDL_GetMouseState(&mouseX, &mouseY);
}
