#include "app/Program.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "SDL.h"
#include "SDL_ttf.h"
#include "app/SoftwarePresent.h"
#include "app/StartFailures.h"
#include "app/cWindowWait.h"
#include "app/Random.h"
#include "app/Ticks.h"
#include "app/Display.h"
#include "app/GameStates.h"
#include "app/cGameState.h"
#include "app/cStateManager.h"

namespace {

constexpr const char* WINDOW_CAPTION = "Tarvo by Quibrant";

// The exit codes of the steps before the fonts.
constexpr int SDL_INIT_FAILED = StartFailureCode("SDL_Init");
constexpr int VIDEO_MODE_FAILED = StartFailureCode("SDL_SetVideoMode");
constexpr int TTF_INIT_FAILED = StartFailureCode("TTF_Init");
static_assert(SDL_INIT_FAILED != 0 && VIDEO_MODE_FAILED != 0 && TTF_INIT_FAILED != 0,
              "every step before the fonts has its row in STARTUP_FAILURES");

int OpenFonts()
{
    for (const StartFailure& failure : STARTUP_FAILURES) {
        if (failure.font == nullptr) {
            continue;
        }
        *failure.font = TTF_OpenFont(FONT_FILE, failure.fontPoints);
        if (*failure.font == nullptr) {
            return failure.exitCode;
        }
    }
    return 0;
}

void CloseFonts()
{
    for (const StartFailure& failure : STARTUP_FAILURES) {
        if (failure.font != nullptr && *failure.font != nullptr) {
            TTF_CloseFont(*failure.font);
            *failure.font = nullptr;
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

// The shortest pass; what the pass spent drawing and presenting counts towards it.
constexpr std::chrono::milliseconds MIN_PASS(1);

std::unique_ptr<cWindowWait> gWindowWait;

// The pause of a pass: to the end of the shortest pass while something is due (a step at
// the highest speed, a held-back present, a new screen, the release of a tap); otherwise a
// rest until the next change is due or input arrives, so a screen at rest does not wake a
// thousand times a second.
void PauseAfterPass(std::chrono::steady_clock::time_point passStart)
{
    const Uint32 now = GetTicks();
    const cGameState* screen = gStateManager->GetScreen();
    const Uint32 rest = RestAfterPass(screen->ReleaseDue() ? 0 : screen->TimeUntilChange(now),
                                      screen->TimeUntilPresent(now),
                                      gStateManager->GetNextState() != GS_NONE, gWindowWait->LongestRest());
    gWindowWait->EndPass(rest, passStart, MIN_PASS);
}

std::unique_ptr<cStateManager> gOwnedStateManager;

}  // namespace

Uint32 RestAfterPass(Uint32 untilChange, Uint32 untilPresent, bool screenChangePending, Uint32 longestRest)
{
    if (screenChangePending) {
        return 0;
    }
    return std::min({untilChange, untilPresent, longestRest});
}

int StartTarvo()
{
    PreferSoftwarePresent();
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) < 0) {
        return ShutDown(SDL_INIT_FAILED);  // the timer may have started before the video failed
    }
    // Nothing here uses SDL's timers (SDL_GetTicks and SDL_Delay work without them), and
    // the original library's timer thread wakes every millisecond for as long as it runs.
    SDL_QuitSubSystem(SDL_INIT_TIMER);
    gScreen = SDL_SetVideoMode(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_BPP, 0);
    if (gScreen == nullptr) {
        return ShutDown(VIDEO_MODE_FAILED);
    }
    SDL_WM_SetCaption(WINDOW_CAPTION, nullptr);
    if (TTF_Init() < 0) {
        return ShutDown(TTF_INIT_FAILED);
    }
    if (int failure = OpenFonts()) {
        return ShutDown(failure);
    }

    gWindowWait = std::make_unique<cWindowWait>();
    gOwnedStateManager = std::make_unique<cStateManager>(GS_INTRO);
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
    gWindowWait.reset();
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
