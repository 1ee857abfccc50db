#include "app/Program.h"

#include <memory>

#include "SDL.h"
#include "SDL_ttf.h"
#include "app/GameStates.h"
#include "app/Globals.h"
#include "app/Random.h"
#include "app/cGameState.h"
#include "app/cStateManager.h"
#include "screens/ScreenFactory.h"

namespace {

constexpr const char* WINDOW_CAPTION = "Tarvo by Quibrant";

struct FontSlot {
    TTF_Font** font;
    int pointSize;
    int failureCode;
};

// Opening order; the exit codes are not in that order (the 40-point font fails with 9).
const FontSlot kFonts[] = {
    {&gFont60, 60, 4}, {&gFont50, 50, 5}, {&gFont40, 40, 9},
    {&gFont230, 230, 6}, {&gFont100, 100, 7}, {&gFont80, 80, 8},
};

int OpenFonts()
{
    for (const FontSlot& slot : kFonts) {
        *slot.font = TTF_OpenFont(FONT_FILE, slot.pointSize);
        if (*slot.font == nullptr) {
            return slot.failureCode;
        }
    }
    return 0;
}

void CloseFonts()
{
    for (const FontSlot& slot : kFonts) {
        if (*slot.font != nullptr) {
            TTF_CloseFont(*slot.font);
            *slot.font = nullptr;
        }
    }
}

// Releases what start-up opened, in reverse order, and passes the exit status on.
int ShutDown(int status)
{
    CloseFonts();
    if (TTF_WasInit()) {
        TTF_Quit();
    }
    SDL_Quit();
    gScreen = nullptr;
    return status;
}

void RunMainLoop()
{
    while (gStateManager->GetState() != GS_EXIT) {
        gStateManager->GetScreen()->HandleEvents();
        gStateManager->GetScreen()->Logic();
        gStateManager->GetScreen()->Render();
        SDL_Delay(1);
        gStateManager->ChangeState();
    }
}

}  // namespace

int RunTarvo()
{
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) < 0) {
        return ShutDown(1);  // the timer may have started before the video failed
    }
    gScreen = SDL_SetVideoMode(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_BPP, 0);
    if (gScreen == nullptr) {
        return ShutDown(2);
    }
    SDL_WM_SetCaption(WINDOW_CAPTION, nullptr);
    if (TTF_Init() < 0) {
        return ShutDown(3);
    }
    if (int failure = OpenFonts()) {
        return ShutDown(failure);
    }

    auto stateManager = std::make_unique<cStateManager>(GS_INTRO, CreateScreen);
    gStateManager = stateManager.get();
    SeedRandom();  // no random value is taken before this: generators draw only in their steps

    RunMainLoop();

    // The last screen and the settings go before the libraries they use.
    gStateManager = nullptr;
    stateManager.reset();
    return ShutDown(0);
}
