#pragma once
// The one time source that all pacing reads: SDL_GetTicks in the program,
// a value set by hand in tests, so that no test has to wait. Milliseconds, wrapping
// as SDL's do; kept free of SDL's headers so that the maze model can pace its steps.
#include <cstdint>

std::uint32_t GetTicks();
void SetFakeTicks(std::uint32_t ms);  // from now on GetTicks answers ms
void UseRealTicks();                  // back to SDL_GetTicks

// Answered by the "time until" questions when nothing is due at all.
constexpr std::uint32_t NOTHING_DUE = 0xFFFFFFFFu;
