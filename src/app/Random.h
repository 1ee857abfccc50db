#pragma once
// The program's one pseudo-random stream (MT19937), shared by all maze generators.
#include <cstdint>

// Seeds from /dev/urandom, or from the clock when the device gives fewer than 4 bytes.
void SeedRandom();
// Seeds with a known value, so a maze can be replayed exactly.
void SeedRandomWith(uint32_t seed);
// The next value of the stream.
uint32_t RandomU32();
