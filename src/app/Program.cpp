#include "app/Program.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "SDL.h"
#include "SDL_ttf.h"
#include "app/GameStates.h"
#include "app/Globals.h"
#include "app/Random.h"
#include "app/Ticks.h"
#include "app/cGameState.h"
#include "app/cStateManager.h"
#include "gfx/cDamage.h"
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

// The longest wait between two passes while nothing is due to change: the mouse is still
// answered within a display refresh.
constexpr Uint32 MAX_REST_MS = 10;
// The shortest pass; what the pass spent drawing and presenting counts towards it.
constexpr std::chrono::milliseconds MIN_PASS(1);

// The pause of a pass: to the end of the shortest pass while something is due (a step at
// the highest speed, a held-back present, a new screen), otherwise until the next change
// is due, at most MAX_REST_MS, so a screen at rest does not wake a thousand times a second.
void PauseAfterPass(std::chrono::steady_clock::time_point passStart)
{
    const Uint32 now = GetTicks();
    Uint32 until = std::min(gStateManager->GetScreen()->TimeUntilChange(now), gDamage.TimeUntilPresent(now));
    if (gStateManager->GetNextState() != GS_NONE) {
        until = 0;
    }
    if (until == 0) {
        std::this_thread::sleep_until(passStart + MIN_PASS);
    } else {
        SDL_Delay(std::min(until, MAX_REST_MS));
    }
}

#ifndef _WIN32
// The SDL 1.2 compatibility library on SDL 2 presents through OpenGL by default, which
// costs many times more than the plain software path wherever OpenGL is itself drawn in
// software (virtual and remote displays, machines without a graphics driver): the window
// is small and unscaled, so the software path loses nothing. The original library
// ignores these names; a value the user set stays.
void PreferSoftwarePresent()
{
    setenv("SDL12COMPAT_OPENGL_SCALING", "0", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
}
#else
void PreferSoftwarePresent() {}
#endif

std::unique_ptr<cStateManager> gOwnedStateManager;

}  // namespace

int StartTarvo()
{
    PreferSoftwarePresent();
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

    gOwnedStateManager = std::make_unique<cStateManager>(GS_INTRO, CreateScreen);
    gStateManager = gOwnedStateManager.get();
    SeedRandom();  // no random value is taken before this: generators draw only in their steps
    return 0;
}

void RunPass()
{
    const auto passStart = std::chrono::steady_clock::now();
    gStateManager->GetScreen()->HandleEvents();
    gStateManager->GetScreen()->Logic();
    gStateManager->GetScreen()->Render();
    PauseAfterPass(passStart);
    gStateManager->ChangeState();
}

int StopTarvo(int status)
{
    // The last screen and the settings go before the libraries they use.
    gStateManager = nullptr;
    gOwnedStateManager.reset();
    gDamage.Reset();
    return ShutDown(status);
}

int RunTarvo()
{
    if (int failure = StartTarvo()) {
        return failure;
    }
    while (gStateManager->GetState() != GS_EXIT) {
        RunPass();
    }
    return StopTarvo(0);
}
