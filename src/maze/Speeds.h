#pragma once
// The speed scale every moving maze runs on, and the speeds the screens choose on it. A
// speed is a box of the maze screen's speed row: 1 pauses, 2 to 9 step ever faster.
#include <cstdint>

constexpr int SPEED_SLOWEST = 2;  // the slowest that moves: a step at most every 999 ms
constexpr int SPEED_FASTEST = 9;  // a step in every pass
constexpr int SPEED_COUNT = SPEED_FASTEST;  // boxes 1 (pause) to 9

// Selected for the parameter screen's tempo choices "Langzaam", "Normaal" and "Snel".
constexpr int TEMPO_SPEEDS[] = {SPEED_SLOWEST, 8, SPEED_FASTEST};
// The intro's demo maze: a step at most every 81 ms.
constexpr int INTRO_DEMO_SPEED = 7;
// The explanation screen's examples: a generator slow enough to follow (every 183 ms), the
// route search faster (every 20 ms), since its steps show less at a time.
constexpr int GENERATOR_EXAMPLE_SPEED = 6;
constexpr int ROUTE_EXAMPLE_SPEED = 8;

// Milliseconds between two steps at a speed of 2 to 9 (speeds of 1 or less pause).
std::uint32_t StepDelay(int speed);
