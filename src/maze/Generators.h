#pragma once
// The catalogue of maze generators, in the parameter screen's order: box 1 builds the first.
// Every list of generators (the screens, the maze picture tool, the tests) reads this one;
// it holds the model's facts only (a key, how to build one). What the screens show of each
// (its label, topic caption, picture, example speed) is in their own table
// (screens/ScreenLayout.h, GENERATOR_LOOKS).
#include <cstddef>
#include <iterator>
#include <memory>
#include <string_view>
#include <typeinfo>

#include "maze/cBinary.h"
#include "maze/cHuntKill.h"
#include "maze/cMG.h"
#include "maze/cMaze.h"
#include "maze/cPrims.h"

struct cGeneratorEntry {
    const char* key;  // short ASCII id for tools and tests (--generator mg)
    // A new maze of `cells` cells a side, not yet generated.
    std::unique_ptr<cMaze> (*build)(int cells);
    // Whether `maze` came from this generator.
    bool (*built)(const cMaze& maze);
};

namespace generator_entry {
template <class Generator>
std::unique_ptr<cMaze> Build(int cells)
{
    return std::make_unique<Generator>(cells);
}

template <class Generator>
bool Built(const cMaze& maze)
{
    return typeid(maze) == typeid(Generator);
}
}  // namespace generator_entry

inline constexpr cGeneratorEntry GENERATORS[] = {
    {"mg", generator_entry::Build<cMG>, generator_entry::Built<cMG>},
    {"hk", generator_entry::Build<cHuntKill>, generator_entry::Built<cHuntKill>},
    {"bin", generator_entry::Build<cBinary>, generator_entry::Built<cBinary>},
    {"prims", generator_entry::Build<cPrims>, generator_entry::Built<cPrims>},
};
inline constexpr int GENERATOR_COUNT = static_cast<int>(std::size(GENERATORS));

// The number (from 1, as the parameter screen counts its boxes) of the generator with
// this key; 0 for none.
constexpr int GeneratorNumber(std::string_view key)
{
    for (int number = 1; number <= GENERATOR_COUNT; ++number) {
        if (key == GENERATORS[number - 1].key) {
            return number;
        }
    }
    return 0;
}

// The binary tree: the parameter screen's preset, and the maze built without a valid choice.
inline constexpr int PRESET_GENERATOR = GeneratorNumber("bin");
static_assert(PRESET_GENERATOR != 0, "the preset generator is in the catalogue");

// Generator `number` (from 1); without a valid number, the preset.
inline const cGeneratorEntry& GeneratorFor(int number)
{
    const bool valid = number >= 1 && number <= GENERATOR_COUNT;
    return GENERATORS[(valid ? number : PRESET_GENERATOR) - 1];
}

// The generator with this key, or nullptr.
inline const cGeneratorEntry* FindGenerator(std::string_view key)
{
    const int number = GeneratorNumber(key);
    return number == 0 ? nullptr : &GENERATORS[number - 1];
}
