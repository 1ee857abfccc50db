#pragma once
// The program: start-up, the main loop and shutdown.
#include "SDL.h"

// The whole program; answers the process exit status.
int RunTarvo();

// The three parts of RunTarvo, for the benchmarks that run the program's own loop:
// start-up (0, or the exit status of the step that failed, everything already closed),
// one pass of the main loop (events, logic, drawing, pause, screen change), and shutdown.
int StartTarvo();
void RunPass();
int StopTarvo(int status);

// How long the loop rests after a pass, in milliseconds, from when the screen next changes
// on its own, when held-back drawing may be presented and whether another screen comes:
// 0 means only to the end of the shortest pass.
Uint32 RestAfterPass(Uint32 untilChange, Uint32 untilPresent, bool screenChangePending, Uint32 longestRest);
