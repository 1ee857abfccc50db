#pragma once
// The loop's rest between passes: it sleeps until the window system has something for the
// program (the mouse moved or was pressed, the window was uncovered or is to be closed)
// or until the given time is up, whichever comes first. On X it watches the connection to
// the server, on Windows the thread's message queue. Where neither can be watched (the
// test's dummy display), it sleeps for the time given, but never longer than a rest
// without a watched window may last. In a browser page the page's scheduler takes the rest
// instead. Each platform's rest is its own few files in src/app/platform, which the build
// chooses.
#include <chrono>

#include "SDL.h"

class cWindowWait {
public:
    // Finds the window system's connection; call once the window is open.
    cWindowWait();
    ~cWindowWait();
    cWindowWait(const cWindowWait&) = delete;
    cWindowWait& operator=(const cWindowWait&) = delete;
    // Whether input wakes the rest early.
    bool WatchesInput() const { return watched; }
    // The longest rest the caller should ask for: input must be answered within a
    // display refresh even when it cannot wake the rest.
    Uint32 LongestRest() const;
    // Ends a pass that began at passStart with the rest that RestAfterPass answered for it:
    // 0 means only to the end of the shortest pass (minPass), otherwise that many
    // milliseconds or until input comes.
    void EndPass(Uint32 rest, std::chrono::steady_clock::time_point passStart,
                 std::chrono::milliseconds minPass) const;

private:
    // True when events already wait in SDL's queue or have been read off the connection,
    // where watching the connection would not see them.
    static bool EventsWaiting();
    // Sleeps until the watched connection or queue has input, or ms have passed (X, Windows).
    void WaitForInput(Uint32 ms) const;
    // Sleeps ms, or until input comes where input is watched (the desktop's; in the browser
    // EndPass hands the rest to the page).
    void Rest(Uint32 ms) const;

    bool watched = false;
    int connection = -1;  // X only
};
