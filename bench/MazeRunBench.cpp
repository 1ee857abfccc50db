// Cost of a whole maze run without pacing: every generation step, then the flood and the
// trace, for each generator of the catalogue on the largest grid the program builds (50
// cells a side). Then the same run as the maze screen takes it at "Snel" (speed box 9, a
// step every pass): its Logic and Render, pass after pass, and the time of one pass.
//
// Run it from the repository's folder, where the program finds its font and pictures:
//   build/MazeRunBench
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "app/GameStates.h"
#include "app/Random.h"
#include "app/cStateManager.h"
#include "maze/Generators.h"
#include "screens/gsMaze.h"

namespace {

constexpr int LARGEST_CELLS = 50;

void GenerateAndSolve(benchmark::State& state, const cGeneratorEntry* generator)
{
    const int n = static_cast<int>(state.range(0));
    long steps = 0;
    for (auto _ : state) {
        SeedRandomWith(12345u);
        const std::unique_ptr<cMaze> maze = generator->build(n);
        while (maze->GetPhase() == MAZE_GENERATING) {
            maze->GenerateStep();
            ++steps;
        }
        while (maze->GetPhase() == MAZE_SOLVING) {
            maze->SolveStep();
            ++steps;
        }
        benchmark::DoNotOptimize(maze->GetRoute().size());
    }
    state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}

// The program's state manager on a maze screen of 50 cells a side at "Snel", installed as
// gStateManager while alive.
class cSnelMazeScreen {
public:
    explicit cSnelMazeScreen(const cGeneratorEntry& generator) : manager(GS_MENU)
    {
        gStateManager = &manager;
        manager.GetSettings() = {GeneratorNumber(generator.key), 3, 3};
        manager.RequestState(GS_MAZE);
        manager.ChangeState();
    }
    ~cSnelMazeScreen() { gStateManager = nullptr; }
    cSnelMazeScreen(const cSnelMazeScreen&) = delete;
    cSnelMazeScreen& operator=(const cSnelMazeScreen&) = delete;

    cGameState& Screen() { return *manager.GetScreen(); }
    const cMaze& Maze() { return dynamic_cast<const gsMaze&>(Screen()).GetMaze(); }

private:
    cStateManager manager;
};

void SnelPasses(benchmark::State& state, const cGeneratorEntry* generator)
{
    if (!FontsOpen()) {
        state.SkipWithError("the font Media/db_quarz_mix.ttf cannot be read: run from the repository's folder");
        return;
    }
    long passes = 0;
    for (auto _ : state) {
        SeedRandomWith(12345u);
        cSnelMazeScreen shown(*generator);
        cGameState& screen = shown.Screen();
        while (shown.Maze().GetPhase() != MAZE_SOLVED) {
            screen.Logic();
            screen.Render();
            ++passes;
        }
    }
    state.counters["passes"] = benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kAvgIterations);
    state.counters["pass"] = benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

int main(int argc, char** argv)
{
    for (const cGeneratorEntry& generator : GENERATORS) {
        // A row per generator, named by its key in the catalogue: BM_GenerateAndSolve/mg/50.
        const std::string name = std::string("BM_GenerateAndSolve/") + generator.key;
        benchmark::RegisterBenchmark(name.c_str(), GenerateAndSolve, &generator)
            ->Arg(LARGEST_CELLS)
            ->Unit(benchmark::kMillisecond);
    }
    for (const cGeneratorEntry& generator : GENERATORS) {
        const std::string name = std::string("BM_SnelPasses/") + generator.key;
        benchmark::RegisterBenchmark(name.c_str(), SnelPasses, &generator)->Unit(benchmark::kMillisecond);
    }
    return RunBenchmarks(argc, argv);
}
