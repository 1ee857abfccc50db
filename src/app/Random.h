#pragma once
// The program's one pseudo-random stream (MT19937), shared by all maze generators.
#include <cstdint>
#include <optional>

// Seeds the stream once at start-up. With a valid class seed in the environment
// (TARVO_SEED) the stream starts from it; otherwise from /dev/urandom, or from the clock
// when the device gives fewer than 4 bytes.
void SeedRandom();
// Seeds with a known value, so a maze can be replayed exactly.
void SeedRandomWith(uint32_t seed);
// The next value of the stream.
uint32_t RandomU32();

// Called by whatever starts a new maze, before its generator is built. With a class seed
// the stream starts again from it, so every maze depends only on that seed and on what was
// asked for, not on how many values earlier mazes (the intro's demo, say) have drawn. A
// whole class can then discuss the very same maze. Without one the stream goes on.
// Answers the class seed the maze starts from, or none.
std::optional<uint32_t> StartMazeStream();

// The class seed that TEXT names: decimal digits only, 0 to 4294967295. Anything else
// (a sign, a space, hex, an empty text, a larger number) names none and is ignored.
std::optional<uint32_t> ParseClassSeed(const char* text);
// Makes seed the class seed from the next maze on, as TARVO_SEED does at start-up (the
// browser page sets it this way once the program runs). The maze now running goes on as it
// was.
void SetClassSeed(uint32_t seed);
