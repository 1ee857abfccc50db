// Cost of a whole maze run without pacing: every generation step, then the flood and the
// trace, for each generator of the catalogue on the largest grid the program builds (50
// cells a side).
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "app/Random.h"
#include "maze/Generators.h"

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
    return RunBenchmarks(argc, argv);
}
