#pragma once
// The whole life of the process: start-up, the main loop over the screens, shutdown.
// Answers the process exit status: 0 after a normal end, 1 to 9 for a failed start-up.
int RunTarvo();
