// The rest's watch on Windows: the thread's message queue.
#include "app/cWindowWait.h"

#include "SDL_syswm.h"

#include <windows.h>
#include <mmsystem.h>

cWindowWait::cWindowWait()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Windows sleeps in steps of its timer period, 15.6 ms unless asked for 1 ms: the
    // loop's short rests at speed 9 need the finer step.
    timeBeginPeriod(1);
    watched = SDL_GetWMInfo(&info) > 0 && info.window != nullptr;
}

cWindowWait::~cWindowWait()
{
    timeEndPeriod(1);
}

void cWindowWait::WaitForInput(Uint32 ms) const
{
    // The window's messages arrive in this thread's queue, which SDL empties when it pumps
    // events: the wait ends as soon as a message is there, also one that was already there
    // when the wait began.
    MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}
