// The program in a browser page (the Emscripten build). SDL 1.2 runs there with its dummy
// video driver, so every pixel of the window is drawn by SDL's own code, as on the desktop;
// this file is the program's side of the page: start-up and the exit status, the passes
// that the page's scheduler asks for, the page's pointer events fed into SDL's mouse state,
// every present copied into the page's canvas, the current screen told in words for
// keyboard and screen-reader users, and a step of a paused maze on request. The page's side
// is tarvo_web.js.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "SDL.h"
#include "app/Program.h"
#include "app/Random.h"
#include "app/web/WebLoop.h"
#include "app/web/cPassSchedule.h"
#include "app/Display.h"
#include "app/GameStates.h"
#include "app/cGameState.h"
#include "app/cStateManager.h"

extern "C" {
// SDL's own entry points for input, through which its video drivers report the mouse
// (src/events/SDL_events_c.h in SDL's source). The dummy driver reads no input of its own,
// so the page's pointer events come in here and take the same way into the event queue
// and the mouse state as a window system's.
int SDL_PrivateMouseMotion(Uint8 buttonstate, int relative, Sint16 x, Sint16 y);
int SDL_PrivateMouseButton(Uint8 state, Uint8 button, Sint16 x, Sint16 y);

// The page's side (tarvo_web.js).
void tarvo_web_begin(void);
void tarvo_web_show(const Uint8* rgba, int width, int height, int x, int y, int w, int h);
void tarvo_web_ended(int status);
void tarvo_web_screen(const char* description, int length);

// Presenting: the link wraps SDL_UpdateRects (-Wl,--wrap=SDL_UpdateRects), so every
// present of the program comes here first and SDL's own is __real_SDL_UpdateRects.
void __real_SDL_UpdateRects(SDL_Surface* screen, int count, SDL_Rect* rects);
void __wrap_SDL_UpdateRects(SDL_Surface* screen, int count, SDL_Rect* rects);

// Called by the page.
int TarvoWebRunDue(void);
void TarvoWebPointer(int x, int y, int pageButtons);
double TarvoWebPasses(void);
const char* TarvoWebScreen(void);
void TarvoWebSetSeed(Uint32 seed);
void TarvoWebStep(void);
}

namespace {

// A run of passes gives the page control back after this long, even while passes are due.
constexpr double LONGEST_RUN_MS = 8;
// Passes missed while the page could not run (a hidden tab, a busy browser) are made up
// for from at most this far back.
constexpr double LONGEST_CATCH_UP_MS = 50;

bool gRunning = false;
// Passes run so far; the benchmark counts a maze's steps at "Snel" with it (one a pass).
double gPasses = 0;
std::unique_ptr<cPassSchedule> gSchedule;
// The rest asked for by the last pass, and the desktop's shortest pass, which the program's
// loop hands over with it.
Uint32 gRest = 0;
double gShortestPassMs = 1;

// What the canvas shows, as the canvas takes it: red, green, blue, alpha, 4 bytes a pixel.
// It always equals the canvas, so that one put of the presented rectangles' bounding box
// shows them all: a present costs the browser one canvas update however many rectangles it
// has. It starts as the canvas starts, opaque black.
std::vector<Uint32> gCanvasPixels;

// The screen's description (cStateManager::DescribeScreen) last handed to the page, and what
// it was built from. Building it again is worth while only after input (a step asked for
// included), on another screen, or when the screen counts a change of its own: a maze's next
// phase at once, a moving maze's numbers, which change with nearly every step, at most every
// NUMBERS_EVERY_MS. Otherwise it is the same.
constexpr double NUMBERS_EVERY_MS = 250;
std::string gScreenTold;
struct DescribedScreen {
    int state = GS_NONE;
    const cGameState* screen = nullptr;
    unsigned promptChanges = 0;

    bool operator==(const DescribedScreen& other) const
    {
        return state == other.state && screen == other.screen && promptChanges == other.promptChanges;
    }
};
DescribedScreen gDescribed;
unsigned gDescribedChanges = 0;
double gDescribedAt = 0;
bool gInputSinceDescribed = true;
// TarvoWebScreen's answer, kept until its next call.
std::string gScreenAnswer;

double Now()
{
    return emscripten_get_now();
}

Uint8 Channel(Uint32 pixel, Uint32 mask, Uint8 shift, Uint8 loss)
{
    return static_cast<Uint8>(((pixel & mask) >> shift) << loss);
}

// Copies one rectangle of the 32-bit window into gCanvasPixels.
void CopyToCanvasPixels(const SDL_Surface& screen, const SDL_Rect& rect)
{
    const SDL_PixelFormat& format = *screen.format;
    const Uint8* pixels = static_cast<const Uint8*>(screen.pixels);
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        const Uint32* from = reinterpret_cast<const Uint32*>(pixels + y * screen.pitch) + rect.x;
        Uint8* to = reinterpret_cast<Uint8*>(gCanvasPixels.data() + static_cast<size_t>(y) * screen.w + rect.x);
        for (int x = 0; x < rect.w; ++x, to += 4) {
            to[0] = Channel(from[x], format.Rmask, format.Rshift, format.Rloss);
            to[1] = Channel(from[x], format.Gmask, format.Gshift, format.Gloss);
            to[2] = Channel(from[x], format.Bmask, format.Bshift, format.Bloss);
            to[3] = 255;
        }
    }
}

// Shows the presented rectangles of the window in the canvas.
void ShowInPage(SDL_Surface& screen, int count, const SDL_Rect* rects)
{
    // Rectangles clipped to the window are copied into a canvas of the screen's size.
    if (screen.w != WINDOW_WIDTH || screen.h != WINDOW_HEIGHT || screen.format->BytesPerPixel != 4
        || SDL_LockSurface(&screen) < 0) {
        return;
    }
    if (gCanvasPixels.empty()) {
        // Opaque black in the canvas's byte order (red, green, blue, alpha) on any machine.
        const Uint8 black[4] = {0, 0, 0, 255};
        Uint32 blackPixel = 0;
        std::memcpy(&blackPixel, black, sizeof blackPixel);
        gCanvasPixels.assign(static_cast<size_t>(screen.w) * screen.h, blackPixel);
    }
    SDL_Rect shown = {0, 0, 0, 0};
    for (int i = 0; i < count; ++i) {
        const SDL_Rect inside = InWindow(rects[i]);
        if (inside.w > 0 && inside.h > 0) {
            CopyToCanvasPixels(screen, inside);
            shown = RectUnion(shown, inside);
        }
    }
    SDL_UnlockSurface(&screen);
    if (shown.w > 0) {
        tarvo_web_show(reinterpret_cast<const Uint8*>(gCanvasPixels.data()), screen.w, screen.h, shown.x, shown.y,
                       shown.w, shown.h);
    }
}

// Hands the page the current screen's description when it may have changed and has.
void TellScreen()
{
    const cGameState* screen = gStateManager->GetScreen();
    const DescribedScreen current = {gStateManager->GetState(), screen, screen->GetPromptDescriptionChanges()};
    const unsigned changes = screen->GetDescriptionChanges();
    const double now = Now();
    const bool numbersDue = changes != gDescribedChanges && now - gDescribedAt >= NUMBERS_EVERY_MS;
    if (current == gDescribed && !gInputSinceDescribed && !numbersDue) {
        return;
    }
    gDescribed = current;
    gDescribedChanges = changes;
    gDescribedAt = now;
    gInputSinceDescribed = false;
    std::string description = gStateManager->DescribeScreen();
    if (description == gScreenTold) {
        return;
    }
    gScreenTold = std::move(description);
    tarvo_web_screen(gScreenTold.c_str(), static_cast<int>(gScreenTold.size()));
}

void End(int status)
{
    gRunning = false;
    tarvo_web_ended(status);
}

}  // namespace

void web::NoteRest(Uint32 rest, std::chrono::milliseconds minPass)
{
    gRest = rest;
    gShortestPassMs = static_cast<double>(minPass.count());
}

void __wrap_SDL_UpdateRects(SDL_Surface* screen, int count, SDL_Rect* rects)
{
    __real_SDL_UpdateRects(screen, count, rects);
    if (screen != nullptr && screen == SDL_GetVideoSurface()) {
        ShowInPage(*screen, count, rects);
    }
}

// Runs every pass that is due (cPassSchedule) and answers the milliseconds until the next
// one is, or NO_PASS_DUE when none is until input arrives or the program has ended.
EMSCRIPTEN_KEEPALIVE int TarvoWebRunDue()
{
    if (!gRunning) {
        return cPassSchedule::NO_PASS_DUE;
    }
    gSchedule->BeginRun(Now());
    const double passesBefore = gPasses;
    while (gSchedule->PassDue(Now())) {
        RunPass();
        ++gPasses;
        if (gStateManager->GetState() == GS_EXIT) {
            End(StopTarvo(0));
            return cPassSchedule::NO_PASS_DUE;
        }
        gSchedule->PassDone(Now(), gRest, gShortestPassMs);
    }
    if (gPasses != passesBefore) {
        TellScreen();
    }
    return gSchedule->WaitAfterRun(Now());
}

EMSCRIPTEN_KEEPALIVE double TarvoWebPasses()
{
    return gPasses;
}

// The pointer at (x, y) in window pixels with the page's buttons held (the pointer event's
// `buttons`: 1 the primary, 2 the secondary, 4 the middle button). Input is answered at
// once: the next pass is due now.
EMSCRIPTEN_KEEPALIVE void TarvoWebPointer(int x, int y, int pageButtons)
{
    if (!gRunning) {
        return;
    }
    const Sint16 windowX = static_cast<Sint16>(std::clamp(x, 0, WINDOW_WIDTH - 1));
    const Sint16 windowY = static_cast<Sint16>(std::clamp(y, 0, WINDOW_HEIGHT - 1));
    SDL_PrivateMouseMotion(0, 0, windowX, windowY);
    struct ButtonPair {
        int page;
        Uint8 sdl;
    };
    const ButtonPair kButtons[] = {{1, SDL_BUTTON_LEFT}, {4, SDL_BUTTON_MIDDLE}, {2, SDL_BUTTON_RIGHT}};
    const Uint8 held = SDL_GetMouseState(nullptr, nullptr);
    for (const ButtonPair& button : kButtons) {
        const bool down = (pageButtons & button.page) != 0;
        if (down != ((held & SDL_BUTTON(button.sdl)) != 0)) {
            SDL_PrivateMouseButton(down ? SDL_PRESSED : SDL_RELEASED, button.sdl, windowX, windowY);
        }
    }
    gSchedule->InputArrived(Now());
    gInputSinceDescribed = true;
}

// The current screen's description as JSON (UTF-8), valid until the next call; once the
// program has ended, the last one handed to the page ("null" before any).
EMSCRIPTEN_KEEPALIVE const char* TarvoWebScreen()
{
    if (gRunning) {
        gScreenAnswer = gStateManager->DescribeScreen();
    } else {
        gScreenAnswer = gScreenTold.empty() ? "null" : gScreenTold;
    }
    return gScreenAnswer.c_str();
}

// Makes seed the class seed from the next maze on (the page's Module.tarvoSetSeed).
EMSCRIPTEN_KEEPALIVE void TarvoWebSetSeed(Uint32 seed)
{
    SetClassSeed(seed);
}

// Asks the current screen for one step of its paused maze (the page's Module.tarvoStep): the
// maze screen runs it in the next pass, which is due at once, if the maze is paused and not
// solved; otherwise nothing changes. The description after that pass is handed at once, as
// after input.
EMSCRIPTEN_KEEPALIVE void TarvoWebStep()
{
    if (!gRunning) {
        return;
    }
    gStateManager->RequestStep();
    gSchedule->InputArrived(Now());
    gInputSinceDescribed = true;
}

int main(int, char**)
{
    // SDL's dummy video driver offers itself only when named; it is the one built in.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const int failure = StartTarvo();
    if (failure != 0) {
        tarvo_web_ended(failure);
        return failure;
    }
    // Without a window system's cursor SDL would draw its own into the window's pixels;
    // the page shows the browser's pointer instead.
    SDL_ShowCursor(SDL_DISABLE);
    gSchedule = std::make_unique<cPassSchedule>(LONGEST_RUN_MS, LONGEST_CATCH_UP_MS);
    gSchedule->Begin(Now());
    gRunning = true;
    tarvo_web_begin();
    TellScreen();
    return 0;
}
