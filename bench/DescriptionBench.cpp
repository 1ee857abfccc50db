// Cost of a screen's description for the browser page (cStateManager::DescribeScreen), which
// the page asks for after input, on a new screen and when the screen counts a change of its
// own: the JSON text of a description already gathered (Json), and the whole of it, the
// screen's widgets read and the text written (DescribeScreen). On the parameter screen (the
// most controls) and the maze screen (its controls and the maze's part).
//
// Run it from the repository's folder, where the program finds its font and pictures:
//   build/DescriptionBench
#include <memory>

#include "BenchSupport.h"
#include "app/GameStates.h"
#include "app/cStateManager.h"
#include "screens/gsMaze.h"
#include "screens/gsParams.h"

namespace {

// The program's state manager on one screen, installed as gStateManager while alive. The
// maze screen's maze is "Klein", Prim's, "Snel", as built (no pass has run).
class cShownScreen {
public:
    explicit cShownScreen(int state) : manager(GS_MENU)
    {
        gStateManager = &manager;
        manager.GetSettings() = {4, 1, 3};
        manager.RequestState(state);
        manager.ChangeState();
    }
    ~cShownScreen() { gStateManager = nullptr; }
    cShownScreen(const cShownScreen&) = delete;
    cShownScreen& operator=(const cShownScreen&) = delete;

    cScreenDescription Gathered() const
    {
        if (const auto* params = dynamic_cast<const gsParams*>(manager.GetScreen())) {
            return params->Describe();
        }
        return dynamic_cast<const gsMaze&>(*manager.GetScreen()).Describe();
    }

    cStateManager manager;
};

void BM_DescriptionJson(benchmark::State& state, int screen)
{
    if (!FontsOpen()) {
        state.SkipWithError("the font Media/db_quarz_mix.ttf cannot be read: run from the repository's folder");
        return;
    }
    const cShownScreen shown(screen);
    const cScreenDescription description = shown.Gathered();
    for (auto _ : state) {
        benchmark::DoNotOptimize(description.Json());
    }
}

void BM_DescribeScreen(benchmark::State& state, int screen)
{
    if (!FontsOpen()) {
        state.SkipWithError("the font Media/db_quarz_mix.ttf cannot be read: run from the repository's folder");
        return;
    }
    const cShownScreen shown(screen);
    for (auto _ : state) {
        benchmark::DoNotOptimize(shown.manager.DescribeScreen());
    }
}

BENCHMARK_CAPTURE(BM_DescriptionJson, params, GS_PARAMS);
BENCHMARK_CAPTURE(BM_DescriptionJson, maze, GS_MAZE);
BENCHMARK_CAPTURE(BM_DescribeScreen, params, GS_PARAMS);
BENCHMARK_CAPTURE(BM_DescribeScreen, maze, GS_MAZE);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
