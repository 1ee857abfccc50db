#pragma once
// When the browser build's passes are due. On the desktop the loop sleeps between passes;
// a page cannot, and its timers wake late (a browser holds repeated timers to about 4 ms).
// So the page runs passes in runs: whenever it gets control it runs every pass that has come
// due since, each paced as the desktop paces it (a pass that asked for no rest is followed
// by the next one the shortest pass after it was due; one that asked for a rest by the next
// one that long after it ended), and then sleeps until the next one is due, with no timer
// at all when none is. Plain arithmetic on the page's clock (milliseconds), so that it is
// tested on Linux (tests/web/PassScheduleTest.cpp).
#include <cstdint>

class cPassSchedule {
public:
    // Answered by WaitAfterRun when no pass is due until input arrives.
    static constexpr int NO_PASS_DUE = -1;

    // The longest run of passes in one go, after which the page gets control back for its
    // input and drawing even while passes are due; how far back passes missed while the
    // page could not run at all (a hidden tab) are made up.
    cPassSchedule(double longestRunMs, double longestCatchUpMs);

    // The first pass is due at `now`.
    void Begin(double now);
    // A run begins at `now`.
    void BeginRun(double now);
    // Whether another pass of this run is due at `now`.
    bool PassDue(double now) const;
    // The pass that was due has run, ending at `now`, and asks for `rest` milliseconds
    // (0: only to the end of the shortest pass, `shortestPassMs` after it was due; the
    // loop's largest value: none at all).
    void PassDone(double now, std::uint32_t rest, double shortestPassMs);
    // Input makes the next pass due at once.
    void InputArrived(double now);
    // After a run: whole milliseconds until the next pass is due (0 when one is due
    // already), or NO_PASS_DUE.
    int WaitAfterRun(double now) const;

private:
    double longestRunMs;
    double longestCatchUpMs;
    double nextDue = 0;
    double runStart = 0;
};
