// The rest between passes on the desktop (X and Windows): a sleep that input cuts short
// where the window system's connection or queue is watched (X11Wait.cpp, WindowsWait.cpp).
#include "app/cWindowWait.h"

#include <chrono>
#include <thread>

namespace {
// Without a watched connection, the mouse is still answered within a display refresh.
constexpr Uint32 BLIND_REST_MS = 10;
// With one, input wakes the rest at once; a long rest is only cut short now and then
// as a safety net.
constexpr Uint32 WATCHED_REST_MS = 100;
}  // namespace

Uint32 cWindowWait::LongestRest() const
{
    return WatchesInput() ? WATCHED_REST_MS : BLIND_REST_MS;
}

bool cWindowWait::EventsWaiting()
{
    SDL_PumpEvents();
    SDL_Event first;
    return SDL_PeepEvents(&first, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0;
}

void cWindowWait::Rest(Uint32 ms) const
{
    if (WatchesInput()) {
        // Presenting may have read events off the connection into the queues while it
        // waited for the window system; those are answered at once.
        if (EventsWaiting()) {
            return;
        }
        WaitForInput(ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A plain sleep rather than SDL_Delay: the compatibility library's SDL_Delay also pumps
// SDL 2's events, which costs more than the rest of a resting pass.
void cWindowWait::EndPass(Uint32 rest, std::chrono::steady_clock::time_point passStart,
                          std::chrono::milliseconds minPass) const
{
    if (rest == 0) {
        std::this_thread::sleep_until(passStart + minPass);
    } else {
        Rest(rest);
    }
}
