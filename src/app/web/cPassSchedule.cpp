#include "app/web/cPassSchedule.h"

#include <algorithm>
#include <climits>
#include <cmath>

cPassSchedule::cPassSchedule(double longestRunMs, double longestCatchUpMs)
    : longestRunMs(longestRunMs), longestCatchUpMs(longestCatchUpMs)
{
}

void cPassSchedule::Begin(double now)
{
    nextDue = now;
}

void cPassSchedule::BeginRun(double now)
{
    runStart = now;
    nextDue = std::max(nextDue, now - longestCatchUpMs);
}

bool cPassSchedule::PassDue(double now) const
{
    return nextDue <= now && now - runStart < longestRunMs;
}

void cPassSchedule::PassDone(double now, std::uint32_t rest, double shortestPassMs)
{
    // A pass that ran late does not push the later ones back: they keep the desktop's
    // pace from when each was due, until the run has caught up.
    nextDue = rest == 0 ? nextDue + shortestPassMs : now + rest;
}

void cPassSchedule::InputArrived(double now)
{
    nextDue = std::min(nextDue, now);
}

int cPassSchedule::WaitAfterRun(double now) const
{
    const double wait = std::ceil(nextDue - now);
    if (wait <= 0) {
        return 0;
    }
    return wait > INT_MAX ? NO_PASS_DUE : static_cast<int>(wait);
}
