#include "app/cWindowWait.h"

#include <chrono>
#include <thread>

#include "SDL_syswm.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <poll.h>
#endif

namespace {
// Without a watched connection, the mouse is still answered within a display refresh.
constexpr Uint32 BLIND_REST_MS = 10;
// With one, input wakes the rest at once; a long rest is only cut short now and then
// as a safety net.
constexpr Uint32 WATCHED_REST_MS = 100;
}  // namespace

cWindowWait::cWindowWait()
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) > 0 && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr) {
        connection = ConnectionNumber(info.info.x11.display);
    }
#endif
}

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
#if defined(SDL_VIDEO_DRIVER_X11)
    if (WatchesInput()) {
        // Presenting may have read events off the connection into the queues while it
        // waited for the server; those are answered at once.
        if (EventsWaiting()) {
            return;
        }
        pollfd watched = {connection, POLLIN, 0};
        poll(&watched, 1, static_cast<int>(ms));
        return;
    }
#endif
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
