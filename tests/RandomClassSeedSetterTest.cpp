// The class seed set while the program runs (SetClassSeed, the browser page's
// Module.tarvoSetSeed): from the next maze on every maze starts from it, exactly as with
// TARVO_SEED at start-up; the maze already running goes on undisturbed.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "GridInspect.h"
#include "LiveMazeSupport.h"
#include "TestSupport.h"
#include "app/Random.h"
#include "maze/Generators.h"

namespace class_seed_setter_test {
namespace {

// The maze TARVO_SEED=text gives at start-up.
std::set<CellPair> MazeOfStartUpSeed(const cGeneratorEntry& generator, const char* text)
{
    cSeedVariable startUp(text);
    return FinishedMazeWalls(generator, 5);
}

TEST(ClassSeedSetter, EveryLaterMazeIsTheOneTheStartUpSeedGives)
{
    struct Case {
        uint32_t seed;
        const char* text;
    };
    const Case cases[] = {{42u, "42"}, {0u, "0"}, {4294967295u, "4294967295"}};
    for (const Case& c : cases) {
        for (const cGeneratorEntry& generator : GENERATORS) {
            SCOPED_TRACE(std::string(generator.key) + " seed " + c.text);
            cSeedVariable noSeed(nullptr);
            const std::set<CellPair> expected = MazeOfStartUpSeed(generator, c.text);
            SeedRandom();  // no class seed again, a fresh stream
            for (int i = 0; i < 7; ++i) {
                RandomU32();  // values earlier mazes drew
            }
            SetClassSeed(c.seed);
            EXPECT_EQ(FinishedMazeWalls(generator, 5), expected);
            RandomU32();
            EXPECT_EQ(FinishedMazeWalls(generator, 5), expected) << "the second maze";
        }
    }
}

TEST(ClassSeedSetter, TheMazeRunningWhenItIsSetGoesOnAsItWould)
{
    cSeedVariable noSeed(nullptr);
    const cGeneratorEntry& prims = *FindGenerator("prims");
    SeedRandomWith(77u);
    const std::set<CellPair> undisturbed = FinishedMazeWalls(prims, 25);

    SeedRandomWith(77u);
    std::unique_ptr<cMaze> running = prims.build(25);
    for (int step = 0; step < 40; ++step) {
        running->GenerateStep();
    }
    SetClassSeed(5u);
    GenerateToTheEnd(*running);
    EXPECT_EQ(OpenWalls(running->GetGrid()), undisturbed);
}

TEST(ClassSeedSetter, ALaterSeedReplacesAnEarlierOne)
{
    cSeedVariable noSeed(nullptr);
    const cGeneratorEntry& hk = *FindGenerator("hk");
    const std::set<CellPair> ofNine = MazeOfStartUpSeed(hk, "9");
    const std::set<CellPair> ofTen = MazeOfStartUpSeed(hk, "10");
    ASSERT_NE(ofNine, ofTen);
    SetClassSeed(9u);
    SetClassSeed(10u);
    EXPECT_EQ(FinishedMazeWalls(hk, 5), ofTen);
}

}  // namespace
}  // namespace class_seed_setter_test
