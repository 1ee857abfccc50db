#pragma once
// The one time source that all pacing reads: SDL_GetTicks in the program,
// a value set by hand in tests, so that no test has to wait.
#include "SDL.h"

Uint32 GetTicks();
void SetFakeTicks(Uint32 ms);  // from now on GetTicks answers ms
void UseRealTicks();           // back to SDL_GetTicks
