// Cost of a whole maze run without pacing: every generation step, then the flood and the
// trace, for each generator of the catalogue on the largest grid the program builds (50
// cells a side).
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "BenchSupport.h"
#include "base/Random.h"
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

// The class a generator builds: the rows keep the names they had when each generator was a
// template argument (BM_GenerateAndSolve<cMG>/50), so runs before and after compare.
std::string ClassName(const cGeneratorEntry& generator)
{
    const std::unique_ptr<cMaze> maze = generator.build(2);
    const cMaze& built = *maze;
    const char* mangled = typeid(built).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const std::string name = status == 0 ? demangled : mangled;
    std::free(demangled);
    return name;
}

}  // namespace

int main(int argc, char** argv)
{
    for (const cGeneratorEntry& generator : GENERATORS) {
        const std::string name = "BM_GenerateAndSolve<" + ClassName(generator) + ">";
        benchmark::RegisterBenchmark(name.c_str(), GenerateAndSolve, &generator)
            ->Arg(LARGEST_CELLS)
            ->Unit(benchmark::kMillisecond);
    }
    return RunBenchmarks(argc, argv);
}
