#include "app/cWindowWait.h"

#include <chrono>
#include <thread>

#include "SDL_syswm.h"

#if defined(_WIN32)
#include <windows.h>
#include <mmsystem.h>
#elif defined(SDL_VIDEO_DRIVER_X11)
#include <poll.h>
#endif

namespace {
// Without a watched connection, the mouse is still answered within a display refresh.
constexpr Uint32 BLIND_REST_MS = 10;
// With one, input wakes the rest at once; a long rest is only cut short now and then
// as a safety net.
#if defined(__EMSCRIPTEN__)
// In a browser page nothing but the page's input, which wakes the loop itself, changes a
// screen at rest: no safety net, and no timer at all while nothing is due.
constexpr Uint32 WATCHED_REST_MS = 0xFFFFFFFFu;
#else
constexpr Uint32 WATCHED_REST_MS = 100;
#endif
}  // namespace

cWindowWait::cWindowWait()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
#if defined(_WIN32)
    // Windows sleeps in steps of its timer period, 15.6 ms unless asked for 1 ms: the
    // loop's short rests at speed 9 need the finer step.
    timeBeginPeriod(1);
    watched = SDL_GetWMInfo(&info) > 0 && info.window != nullptr;
#elif defined(SDL_VIDEO_DRIVER_X11)
    if (SDL_GetWMInfo(&info) > 0 && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr) {
        connection = ConnectionNumber(info.info.x11.display);
        watched = true;
    }
#elif defined(__EMSCRIPTEN__)
    // In a browser page the page's pointer handlers wake the loop (src/app/web): there is
    // no connection to watch.
    connection = -1;
    watched = true;
#endif
}

cWindowWait::~cWindowWait()
{
#if defined(_WIN32)
    timeEndPeriod(1);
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
#if defined(_WIN32)
    if (WatchesInput()) {
        // The window's messages arrive in this thread's queue, which SDL empties when it
        // pumps events: the wait ends as soon as a message is there, also one that was
        // already there when the wait began.
        if (EventsWaiting()) {
            return;
        }
        MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        return;
    }
#elif defined(SDL_VIDEO_DRIVER_X11)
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
