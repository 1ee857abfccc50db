#pragma once
// The program: start-up, the main loop and shutdown.

// The whole program; answers the process exit status.
int RunTarvo();

// The three parts of RunTarvo, for the benchmarks that run the program's own loop:
// start-up (0, or the exit status of the step that failed, everything already closed),
// one pass of the main loop (events, logic, drawing, pause, screen change), and shutdown.
int StartTarvo();
void RunPass();
int StopTarvo(int status);
