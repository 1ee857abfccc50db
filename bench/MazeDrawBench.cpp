// Frame cost of drawing a maze: its view brought up to date, enlarged for the small sizes
// and placed on the window, as a full redraw of the maze screen does.
#include <memory>

#include "BenchSupport.h"
#include "app/Random.h"
#include "gfx/Surface.h"
#include "maze/cPrims.h"
#include "screens/cShownGrid.h"

namespace {

// A finished, solved maze, so the drawing has walls, white cells and a route.
std::unique_ptr<cPrims> SolvedMaze(int n)
{
    SeedRandomWith(2024u);
    auto maze = std::make_unique<cPrims>(n);
    while (maze->GetPhase() == MAZE_GENERATING) {
        maze->GenerateStep();
    }
    while (maze->GetPhase() == MAZE_SOLVING) {
        maze->SolveStep();
    }
    return maze;
}

void BM_MazeDraw(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    auto maze = SolvedMaze(n);
    const cShownGrid::Placement place =
        n == 10 ? cShownGrid::Placement{392, 120, 1} : cShownGrid::BelowControlStrip(n);
    const cGridMarkers markers = cGridMarkers::Load();
    cShownGrid view(maze->GetGrid(), markers, place);
    for (auto _ : state) {
        view.Update(true);
        view.Draw();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MazeDraw)->Arg(5)->Arg(10)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);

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
