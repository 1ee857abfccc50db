// Properties every generator must have, for every size and seed: a perfect maze, the
// stated number of steps, a clean hand-over to the search, and a shortest traced route.
#include <gtest/gtest.h>

#include "GridInspect.h"

#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "app/Random.h"
#include "maze/Generators.h"

namespace {

struct GeneratorKind {
    std::string name;
    std::unique_ptr<cMaze> (*make)(int cells);
    // Exact number of GenerateStep calls up to MAZE_SOLVING, or -1 when it varies.
    std::function<long(int)> steps;
    bool growsWalls;  // the wall grower adds walls instead of opening them
};

// Every generator of the catalogue is held to the properties below; these know more of some.
struct KnownSteps {
    const char* key;
    std::function<long(int)> steps;
    bool growsWalls;
};
const KnownSteps KNOWN_STEPS[] = {
    {"mg", [](int) { return -1L; }, true},
    {"hk", [](int n) { return static_cast<long>(n) * n + n; }, false},
    {"bin", [](int n) { return static_cast<long>(n) * n; }, false},
    {"prims", [](int n) { return static_cast<long>(n) * n; }, false},
};

GeneratorKind KindOf(const cGeneratorEntry& generator)
{
    for (const KnownSteps& known : KNOWN_STEPS) {
        if (std::string(known.key) == generator.key) {
            return {generator.key, generator.build, known.steps, known.growsWalls};
        }
    }
    return {generator.key, generator.build, [](int) { return -1L; }, false};
}

const std::vector<GeneratorKind>& Kinds()
{
    static const std::vector<GeneratorKind> kinds = [] {
        std::vector<GeneratorKind> all;
        for (const cGeneratorEntry& generator : GENERATORS) {
            all.push_back(KindOf(generator));
        }
        return all;
    }();
    return kinds;
}

// Inner sides that are open, counted once per pair of neighbouring cells.
int CountOpenings(const cGrid& g)
{
    int open = 0;
    for (int x = 0; x < g.Size(); ++x) {
        for (int y = 0; y < g.Size(); ++y) {
            if (x + 1 < g.Size() && !g.IsWall(x, y, DIR_RIGHT)) ++open;
            if (y + 1 < g.Size() && !g.IsWall(x, y, DIR_DOWN)) ++open;
        }
    }
    return open;
}

struct Case {
    int kind;
    int size;
    uint32_t seed;
};

std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return Kinds()[info.param.kind].name + "_n" + std::to_string(info.param.size) + "_seed" +
           std::to_string(info.param.seed);
}

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (int kind = 0; kind < static_cast<int>(Kinds().size()); ++kind) {
        for (int size : {1, 2, 3, 5, 10, 25, 50}) {
            for (uint32_t seed : {1u, 5489u, 20261216u}) {
                cases.push_back({kind, size, seed});
            }
        }
    }
    return cases;
}

class GeneratorProperties : public testing::TestWithParam<Case> {};

TEST_P(GeneratorProperties, BuildsAPerfectMazeAndTracesAShortestRoute)
{
    const Case c = GetParam();
    const GeneratorKind& kind = Kinds()[c.kind];
    const int n = c.size;
    SeedRandomWith(c.seed);
    std::unique_ptr<cMaze> maze = kind.make(n);
    const cGrid& g = maze->GetGrid();

    long steps = 0;
    const long limit = 20L * n * n + 100;
    while (maze->GetPhase() == MAZE_GENERATING && steps < limit) {
        maze->GenerateStep();
        ++steps;
    }
    ASSERT_EQ(maze->GetPhase(), MAZE_SOLVING) << "generation did not end";
    if (kind.steps(n) >= 0) {
        EXPECT_EQ(steps, kind.steps(n));
    }

    // Perfect maze: n^2 - 1 openings (a tree) and every cell reachable.
    EXPECT_EQ(CountOpenings(g), n * n - 1);
    if (kind.growsWalls) {
        int inner = 2 * n * (n - 1);
        EXPECT_EQ(inner - CountOpenings(g), (n - 1) * (n - 1)) << "placed wall segments";
    }
    auto dist = Distances(g);
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            ASSERT_GE(dist[x][y], 0) << "cell " << x << "," << y << " unreachable";
            EXPECT_TRUE(g.IsVisited(x, y));
            EXPECT_FALSE(g.IsCurrent(x, y)) << "highlight left at " << x << "," << y;
            EXPECT_EQ(g.IsReached(x, y), x == 0 && y == 0);
        }
    }

    // The search: flood then trace, at most one SolveStep per reachable cell plus the route.
    long solveSteps = 0;
    while (maze->GetPhase() == MAZE_SOLVING && solveSteps < 4L * n * n + 10) {
        maze->SolveStep();
        ++solveSteps;
    }
    ASSERT_EQ(maze->GetPhase(), MAZE_SOLVED);
    const auto& route = maze->GetRoute();
    ASSERT_EQ(static_cast<int>(route.size()), dist[n - 1][n - 1] + 1) << "route is not a shortest one";
    EXPECT_EQ(route.front(), CellPos(n - 1, n - 1));
    EXPECT_EQ(route.back(), CellPos(0, 0));
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        auto [x, y] = route[i];
        EXPECT_EQ(dist[x][y], dist[route[i + 1].first][route[i + 1].second] + 1) << "route step " << i;
    }
    // After solving, exactly the route cells carry the reached mark.
    int marked = 0;
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            marked += g.IsReached(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(marked, static_cast<int>(route.size()));
    for (auto [x, y] : route) {
        EXPECT_TRUE(g.IsReached(x, y));
    }
}

INSTANTIATE_TEST_SUITE_P(AllGenerators, GeneratorProperties, testing::ValuesIn(AllCases()), CaseName);

}  // namespace
