// Cost of a whole maze run without pacing: every generation step, then the flood and the
// trace, for each generator on the largest grid the program builds (50 cells a side).
#include <memory>

#include "BenchSupport.h"
#include "base/Random.h"
#include "maze/cBinary.h"
#include "maze/cHuntKill.h"
#include "maze/cMG.h"
#include "maze/cPrims.h"

namespace {

template <class Generator>
void BM_GenerateAndSolve(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    long steps = 0;
    for (auto _ : state) {
        SeedRandomWith(12345u);
        Generator maze(n);
        while (maze.GetPhase() == MAZE_GENERATING) {
            maze.GenerateStep();
            ++steps;
        }
        while (maze.GetPhase() == MAZE_SOLVING) {
            maze.SolveStep();
            ++steps;
        }
        benchmark::DoNotOptimize(maze.GetRoute().size());
    }
    state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK_TEMPLATE(BM_GenerateAndSolve, cMG)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_GenerateAndSolve, cHuntKill)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_GenerateAndSolve, cBinary)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_GenerateAndSolve, cPrims)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
