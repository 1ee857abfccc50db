// The class seed (TARVO_SEED): with it every maze the program starts depends only on the
// seed and on what was asked for, never on how many values earlier mazes drew; without
// it, or with a value that names no seed, the one stream runs on as always.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>

#include "GridInspect.h"
#include "TestSupport.h"
#include "app/Random.h"
#include "maze/Generators.h"

namespace {

// What a run of the program does before the maze a pupil asks for: an intro demo that
// stopped after some steps, and values drawn meanwhile.
void EarlierMazes(int introSteps, int otherDraws)
{
    cPrims intro(25);
    for (int i = 0; i < introSteps && intro.GetPhase() == MAZE_GENERATING; ++i) {
        intro.GenerateStep();
    }
    for (int i = 0; i < otherDraws; ++i) {
        RandomU32();
    }
}

TEST(ClassSeed, OnlyDecimalNumbersUpTo32BitsNameASeed)
{
    struct Case {
        const char* text;
        std::optional<uint32_t> seed;
    };
    const Case cases[] = {
        {"42", 42u},
        {"0", 0u},
        {"007", 7u},
        {"4294967295", 4294967295u},
        {"4294967296", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {" 42", std::nullopt},
        {"42 ", std::nullopt},
        {"4.2", std::nullopt},
        {"0x10", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseClassSeed(c.text), c.seed) << (c.text ? c.text : "(no text)");
    }
}

TEST(ClassSeed, EveryMazeStartsFromTheSeedWhateverCameBefore)
{
    cSeedVariable environment("42");
    for (const cGeneratorEntry& generator : GENERATORS) {
        SCOPED_TRACE(generator.key);
        const std::set<CellPair> first = FinishedMazeWalls(generator, 5);
        for (int introSteps : {0, 1, 37, 700}) {
            EarlierMazes(introSteps, introSteps % 5);
            EXPECT_EQ(FinishedMazeWalls(generator, 5), first) << "after " << introSteps << " intro steps";
        }
    }
}

TEST(ClassSeed, TheMazeIsTheOneTheSeedGivesFromAFreshStream)
{
    // The seed decides the maze exactly as if the stream had just been seeded with it, so
    // the same seed gives the same maze in any build of the program.
    cSeedVariable environment("42");
    const std::set<CellPair> seeded = FinishedMazeWalls(*FindGenerator("prims"), 5);
    cSeedVariable none(nullptr);
    SeedRandomWith(42u);
    EXPECT_EQ(FinishedMazeWalls(*FindGenerator("prims"), 5), seeded);
}

TEST(ClassSeed, WithoutAValidSeedTheStreamRunsOn)
{
    for (const char* value : {static_cast<const char*>(nullptr), "", "abc", "-5", "4294967296"}) {
        SCOPED_TRACE(value ? value : "(not set)");
        cSeedVariable environment(value);
        SeedRandomWith(9u);
        std::mt19937 reference(9u);
        EXPECT_EQ(RandomU32(), reference());
        cPrims maze(5);  // starting a maze leaves the stream where it was
        EXPECT_EQ(RandomU32(), reference());
        StartMazeStream();
        EXPECT_EQ(RandomU32(), reference());
    }
}

TEST(ClassSeed, TheStartUpStreamIsTheSeedsOwn)
{
    cSeedVariable environment("4294967295");
    std::mt19937 reference(4294967295u);
    EXPECT_EQ(RandomU32(), reference());
    EXPECT_EQ(RandomU32(), reference());
}

}  // namespace
