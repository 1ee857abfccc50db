// The rest between passes in a browser page: the page must get control back between
// passes, so the loop does not sleep there; the page's scheduler takes the rest instead
// (src/app/web), and its pointer handlers wake the loop: there is no connection to watch.
#include "app/cWindowWait.h"

#include <chrono>

#include "app/web/WebLoop.h"

namespace {
// Nothing but the page's input, which wakes the loop itself, changes a screen at rest: no
// safety net, and no timer at all while nothing is due.
constexpr Uint32 WATCHED_REST_MS = 0xFFFFFFFFu;
}  // namespace

cWindowWait::cWindowWait()
{
    watched = true;
}

cWindowWait::~cWindowWait() = default;

Uint32 cWindowWait::LongestRest() const
{
    return WATCHED_REST_MS;
}

void cWindowWait::EndPass(Uint32 rest, std::chrono::steady_clock::time_point,
                          std::chrono::milliseconds minPass) const
{
    web::NoteRest(rest, minPass);
}
