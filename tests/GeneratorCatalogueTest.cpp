// The catalogue of generators that every screen, the picture tool and the tests read: its
// texts are what the parameter and explanation screens show, and each entry's functions
// must belong to that entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "maze/Generators.h"

namespace {

struct ShownTexts {
    const char* key;
    const char* label;    // the parameter screen
    const char* caption;  // the explanation screen's topic button
    const char* picture;
};

// The shared layout reads these texts from the catalogue, so this is where they are held.
const ShownTexts SHOWN[] = {
    {"mg", "Muurgroei", "Muurgroeier", "Media/mg.png"},
    {"hk", "Hunt & Kill", "Hunt&Kill", "Media/hk.png"},
    {"bin", "Binair", "Binair", "Media/bin.png"},
    {"prims", "Prim's", "Prim's", "Media/prms.png"},
};

TEST(GeneratorCatalogue, ShowsTheScreensTextsInTheParameterScreensOrder)
{
    ASSERT_EQ(GENERATOR_COUNT, static_cast<int>(std::size(SHOWN)));
    for (int number = 1; number <= GENERATOR_COUNT; ++number) {
        const cGeneratorEntry& generator = GENERATORS[number - 1];
        const ShownTexts& shown = SHOWN[number - 1];
        SCOPED_TRACE(shown.key);
        EXPECT_STREQ(generator.key, shown.key);
        EXPECT_STREQ(generator.name, shown.label);
        EXPECT_STREQ(generator.topicCaption, shown.caption);
        EXPECT_STREQ(generator.picture, shown.picture);
        EXPECT_EQ(generator.exampleSpeed, GENERATOR_EXAMPLE_SPEED);
    }
    EXPECT_STREQ(GeneratorFor(PRESET_GENERATOR).name, "Binair") << "the preset and the fallback";
}

TEST(GeneratorCatalogue, EachEntryBuildsAndRecognisesOnlyItsOwnMazes)
{
    for (const cGeneratorEntry& generator : GENERATORS) {
        SCOPED_TRACE(generator.key);
        EXPECT_EQ(FindGenerator(generator.key), &generator) << "keys must be unique";
        const std::unique_ptr<cMaze> maze = generator.build(5);
        ASSERT_NE(maze, nullptr);
        EXPECT_EQ(maze->GetGrid().Size(), 5);
        EXPECT_EQ(maze->GetPhase(), MAZE_GENERATING);
        for (const cGeneratorEntry& other : GENERATORS) {
            EXPECT_EQ(other.built(*maze), &other == &generator) << "recognised by " << other.key;
        }
    }
    EXPECT_EQ(FindGenerator("none"), nullptr);
}

}  // namespace
