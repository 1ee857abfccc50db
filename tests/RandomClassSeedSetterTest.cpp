// The class seed set while the program runs (SetClassSeed, the browser page's
// Module.tarvoSetSeed): from the next maze on every maze starts from it, exactly as with
// TARVO_SEED at start-up; the maze already running goes on undisturbed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "GridInspect.h"
#include "app/Random.h"
#include "maze/Generators.h"

namespace class_seed_setter_test {
namespace {

constexpr const char* SEED_VARIABLE = "TARVO_SEED";

// Runs with TARVO_SEED removed and the stream seeded as at start-up; afterwards the
// environment and the class seed are as they were found.
class cNoSeedAtStartUp {
public:
    cNoSeedAtStartUp()
    {
        if (const char* old = std::getenv(SEED_VARIABLE)) {
            saved = old;
        }
        unsetenv(SEED_VARIABLE);
        SeedRandom();
    }
    ~cNoSeedAtStartUp()
    {
        if (saved) {
            setenv(SEED_VARIABLE, saved->c_str(), 1);
        } else {
            unsetenv(SEED_VARIABLE);
        }
        SeedRandom();
    }
    cNoSeedAtStartUp(const cNoSeedAtStartUp&) = delete;
    cNoSeedAtStartUp& operator=(const cNoSeedAtStartUp&) = delete;

private:
    std::optional<std::string> saved;
};

void Finish(cMaze& maze)
{
    for (int step = 0; step < 100000 && maze.GetPhase() == MAZE_GENERATING; ++step) {
        maze.GenerateStep();
    }
    ASSERT_NE(maze.GetPhase(), MAZE_GENERATING) << "the maze does not finish";
}

std::set<CellPair> FinishedMaze(const cGeneratorEntry& generator, int cells)
{
    std::unique_ptr<cMaze> maze = generator.build(cells);
    Finish(*maze);
    return OpenWalls(maze->GetGrid());
}

// The maze TARVO_SEED=text gives at start-up.
std::set<CellPair> MazeOfStartUpSeed(const cGeneratorEntry& generator, const char* text)
{
    setenv(SEED_VARIABLE, text, 1);
    SeedRandom();
    unsetenv(SEED_VARIABLE);
    return FinishedMaze(generator, 5);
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
            cNoSeedAtStartUp noSeed;
            const std::set<CellPair> expected = MazeOfStartUpSeed(generator, c.text);
            SeedRandom();  // no class seed again, a fresh stream
            for (int i = 0; i < 7; ++i) {
                RandomU32();  // values earlier mazes drew
            }
            SetClassSeed(c.seed);
            EXPECT_EQ(FinishedMaze(generator, 5), expected);
            RandomU32();
            EXPECT_EQ(FinishedMaze(generator, 5), expected) << "the second maze";
        }
    }
}

TEST(ClassSeedSetter, TheMazeRunningWhenItIsSetGoesOnAsItWould)
{
    cNoSeedAtStartUp noSeed;
    const cGeneratorEntry& prims = *FindGenerator("prims");
    SeedRandomWith(77u);
    const std::set<CellPair> undisturbed = FinishedMaze(prims, 25);

    SeedRandomWith(77u);
    std::unique_ptr<cMaze> running = prims.build(25);
    for (int step = 0; step < 40; ++step) {
        running->GenerateStep();
    }
    SetClassSeed(5u);
    Finish(*running);
    EXPECT_EQ(OpenWalls(running->GetGrid()), undisturbed);
}

TEST(ClassSeedSetter, ALaterSeedReplacesAnEarlierOne)
{
    cNoSeedAtStartUp noSeed;
    const cGeneratorEntry& hk = *FindGenerator("hk");
    const std::set<CellPair> ofNine = MazeOfStartUpSeed(hk, "9");
    const std::set<CellPair> ofTen = MazeOfStartUpSeed(hk, "10");
    ASSERT_NE(ofNine, ofTen);
    SetClassSeed(9u);
    SetClassSeed(10u);
    EXPECT_EQ(FinishedMaze(hk, 5), ofTen);
}

}  // namespace
}  // namespace class_seed_setter_test
