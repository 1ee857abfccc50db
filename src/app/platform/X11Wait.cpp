// The rest's watch on X: the connection to the X server. With SDL's dummy display (the
// tests) or an SDL without X there is none, and the rest is a plain sleep.
#include "app/cWindowWait.h"

#include <poll.h>

#include "SDL_syswm.h"

cWindowWait::cWindowWait()
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) > 0 && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr) {
        connection = ConnectionNumber(info.info.x11.display);
        watched = true;
    }
#endif
}

cWindowWait::~cWindowWait() = default;

void cWindowWait::WaitForInput(Uint32 ms) const
{
    pollfd input = {connection, POLLIN, 0};
    poll(&input, 1, static_cast<int>(ms));
}
