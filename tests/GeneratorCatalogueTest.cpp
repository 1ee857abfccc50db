// The catalogue of generators that every screen, the picture tool and the tests read, and
// the screens' own table of what they show for each: its texts are what the parameter and
// explanation screens show, and each catalogue entry's functions must belong to that entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "maze/Generators.h"
#include "screens/ScreenLayout.h"

namespace {

struct ShownTexts {
    const char* key;
    const char* label;    // the parameter screen
    const char* caption;  // the explanation screen's topic button
    const char* picture;
};

// The screens build their captions from their table of generator looks, so this is where
// the texts are held.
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
        const layout::GeneratorLook& look = layout::LookOf(number);
        const ShownTexts& shown = SHOWN[number - 1];
        SCOPED_TRACE(shown.key);
        EXPECT_STREQ(generator.key, shown.key);
        EXPECT_STREQ(look.label, shown.label);
        EXPECT_STREQ(look.topicCaption, shown.caption);
        EXPECT_STREQ(look.picture, shown.picture);
        EXPECT_EQ(look.exampleSpeed, layout::GENERATOR_EXAMPLE_SPEED);
    }
    EXPECT_STREQ(GeneratorFor(PRESET_GENERATOR).key, "bin") << "the preset and the fallback";
    EXPECT_STREQ(GeneratorFor(0).key, "bin");
    EXPECT_STREQ(GeneratorFor(GENERATOR_COUNT + 1).key, "bin");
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
