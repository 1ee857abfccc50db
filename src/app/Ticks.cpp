/*
 * One flag picks SDL's clock or the stored value; storing a value also sets it.
 */
#include "app/Ticks.h"

#include "SDL.h"

namespace {
bool gUseFake = false;
Uint32 gFakeNow = 0;
}  // namespace

Uint32 GetTicks()
{
    return gUseFake ? gFakeNow : SDL_GetTicks();
}

void SetFakeTicks(Uint32 ms)
{
    gUseFake = true;
    gFakeNow = ms;
}

void UseRealTicks()
{
    gUseFake = false;
}
