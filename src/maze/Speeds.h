#pragma once
// The speed scale every moving maze runs on (the speeds the screens choose on it are theirs:
// screens/ScreenLayout.h). A speed is a box of the maze screen's speed row: 1 pauses, 2 to 9
// step ever faster.
#include <cstdint>

constexpr int SPEED_SLOWEST = 2;  // the slowest that moves: a step at most every 999 ms
constexpr int SPEED_FASTEST = 9;  // a step in every pass
constexpr int SPEED_COUNT = SPEED_FASTEST;  // boxes 1 (pause) to 9

// Milliseconds between two steps at a speed of 2 to 9 (speeds of 1 or less pause).
std::uint32_t StepDelay(int speed);
