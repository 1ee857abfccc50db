// Frame cost of drawing a maze (Draw: the grid's drawing brought up to date, enlarged for
// the small sizes and placed on the window): from scratch, after one cell changed (a step),
// and with nothing changed (each further damaged piece of a pass).
#include <memory>

#include "BenchSupport.h"
#include "app/Random.h"
#include "gfx/Surface.h"
#include "gfx/cDamage.h"
#include "maze/cPrims.h"

namespace {

// A solved Prim's maze whose cells the benchmark may mark, as a step would.
class cBenchMaze : public cPrims {
public:
    explicit cBenchMaze(int n) : cPrims(n) {}
    cGrid& Edit() { return Grid(); }
};

// A finished, solved maze, so the drawing has walls, white cells and a route.
std::unique_ptr<cBenchMaze> SolvedMaze(int n)
{
    SeedRandomWith(2024u);
    auto maze = std::make_unique<cBenchMaze>(n);
    while (maze->GetPhase() == MAZE_GENERATING) {
        maze->GenerateStep();
    }
    while (maze->GetPhase() == MAZE_SOLVING) {
        maze->SolveStep();
    }
    maze->Draw(true);
    return maze;
}

// Every round paints every cell and marker again, as a drawing that keeps nothing would.
void BM_MazeDrawFromScratch(benchmark::State& state)
{
    auto maze = SolvedMaze(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        maze->RepaintAll();
        maze->Draw(true);
        gDamage.Reset();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MazeDrawFromScratch)->Arg(5)->Arg(10)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);

// Every round one cell in the middle changes colour, as in a pass with one step.
void BM_MazeDrawOneCellChanged(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    auto maze = SolvedMaze(n);
    bool marked = maze->GetGrid().IsReached(n / 2, n / 2);
    for (auto _ : state) {
        marked = !marked;
        if (marked) {
            maze->Edit().SetReached(n / 2, n / 2);
        } else {
            maze->Edit().ClearReached(n / 2, n / 2);
        }
        maze->Draw(true);
        gDamage.Reset();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MazeDrawOneCellChanged)->Arg(5)->Arg(10)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);

// Nothing changed: what placing the picture for a further damaged piece costs.
void BM_MazeDrawNothingChanged(benchmark::State& state)
{
    auto maze = SolvedMaze(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        maze->Draw(true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MazeDrawNothingChanged)->Arg(5)->Arg(10)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);

// The enlargement alone, for the two sizes that need it (5 cells: 10 times; 25 cells: twice).
void BM_ScaleSurface(benchmark::State& state)
{
    const int factor = static_cast<int>(state.range(0));
    SurfacePtr source(CreateScreenLikeSurface(500 / factor, 500 / factor));
    SurfacePtr destination(CreateScreenLikeSurface(500, 500));
    for (auto _ : state) {
        ScaleSurface(source.get(), destination.get(), factor);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScaleSurface)->Arg(10)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
