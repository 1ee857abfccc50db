// How close a 50-cell maze at "Snel" runs to one step per pass of the cheapest possible
// loop, on the SDL 1.2 build this process is loaded with: the program's own main loop runs
// in this process in a window on its own Xvfb, with a fixed seed so the number of steps
// is known exactly, and a floor loop that only opens the same window and polls events,
// reads the mouse and waits 1 ms per pass gives the duration of one pass at best.
//
//   tarvo_snel_run --sdl-version             prints the linked SDL version and ends
//   tarvo_snel_run [--header] [--seed N] LABEL
//
// Prints one "row" line per generator (LABEL names the library in the table) and one
// "floor" line with the floor loop's pass and CPU share.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "CpuClock.h"
#include "SDL.h"
#include "app/Program.h"
#include "app/Random.h"
#include "cXvfb.h"
#include "app/Display.h"
#include "maze/Generators.h"
#include "app/GameStates.h"
#include "app/cStateManager.h"
#include "screens/ScreenLayout.h"
#include "screens/gsMaze.h"

namespace {

// The generator's label on the parameter screen, as the rows name it.
const char* Label(const cGeneratorEntry& generator)
{
    return layout::LookOf(GeneratorNumber(generator.key)).label;
}

using Clock = std::chrono::steady_clock;

constexpr int MAZE_CELLS = 50;
constexpr int SIZE_GROOT = 3;  // 50 cells
constexpr int TEMPO_SNEL = 3;  // speed box 9: a step every pass
constexpr uint32_t DEFAULT_SEED = 20240611u;
constexpr int FLOOR_WARM_UP = 100;
constexpr int FLOOR_PASSES = 2000;
// A pass that does not reach the maze screen, or a maze not solved in this many passes,
// means the program no longer does what is measured here.
constexpr long MAX_PASSES = 1000000;
// A ratio above this is what the program is meant to stay under.
constexpr double RATIO_TARGET = 1.15;

struct Replay {
    long steps = 0;
    size_t routeLength = 0;
};

// The same maze built and solved without drawing, from the same seed: its exact number of
// generation and solve steps, one per pass at "Snel".
Replay ReplayHeadless(const cGeneratorEntry& generator, uint32_t seed)
{
    SeedRandomWith(seed);
    std::unique_ptr<cMaze> maze = generator.build(MAZE_CELLS);
    Replay replay;
    while (maze->GetPhase() == MAZE_GENERATING) {
        maze->GenerateStep();
        ++replay.steps;
    }
    while (maze->GetPhase() == MAZE_SOLVING) {
        maze->SolveStep();
        ++replay.steps;
    }
    replay.routeLength = maze->GetRoute().size();
    return replay;
}

const cMaze& ShownMaze()
{
    return static_cast<gsMaze*>(gStateManager->GetScreen())->GetMaze();
}

struct RunResult {
    bool ok = false;
    Replay replay;
    long passes = 0;
    double seconds = 0;
};

// From the maze screen's first pass to the pass that solves the maze built by generator
// `number` (the parameter screen's box, as the settings record holds it).
bool TimeMazeScreen(int number, uint32_t seed, RunResult& result)
{
    cSettings& settings = gStateManager->GetSettings();
    settings.algorithm = number;
    settings.size = SIZE_GROOT;
    settings.tempo = TEMPO_SNEL;
    gStateManager->RequestState(GS_MAZE);
    for (long pass = 0; gStateManager->GetState() != GS_MAZE; ++pass) {
        if (pass > MAX_PASSES) {
            return false;
        }
        RunPass();
    }
    SeedRandomWith(seed);  // before the maze screen's first Logic, as the replay was seeded
    const Clock::time_point start = Clock::now();
    while (ShownMaze().GetPhase() != MAZE_SOLVED) {
        if (result.passes > MAX_PASSES || gStateManager->GetState() != GS_MAZE) {
            return false;
        }
        RunPass();
        ++result.passes;
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // The same route as the replay: the run built the very maze whose steps were counted.
    return ShownMaze().GetRoute().size() == result.replay.routeLength;
}

RunResult RunGenerator(int number, uint32_t seed)
{
    const cGeneratorEntry& generator = GeneratorFor(number);
    RunResult result;
    if (StartTarvo() != 0) {
        std::fprintf(stderr, "the program did not start: %s\n", SDL_GetError());
        return result;
    }
    // The generators need the program's screen format, so the replay runs after start-up;
    // the program draws no random value before the maze screen is reseeded.
    result.replay = ReplayHeadless(generator, seed);
    result.ok = TimeMazeScreen(number, seed, result);
    if (!result.ok) {
        std::fprintf(stderr, "%s: the maze screen did not run as replayed\n", Label(generator));
    }
    StopTarvo(0);
    return result;
}

struct Floor {
    bool ok = false;
    double passMs = 0;
    double programShare = 0;
    double serverShare = 0;
};

void FloorPass()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    SDL_Delay(1);
}

// The cheapest loop that keeps a window answering: what one pass costs at the least. It
// runs after the program has started once, so the window is opened with the same choices
// of present path that the program makes.
Floor MeasureFloor(pid_t serverPid)
{
    Floor floor;
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) < 0
        || SDL_SetVideoMode(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_BPP, 0) == nullptr) {
        std::fprintf(stderr, "the floor loop cannot open its window: %s\n", SDL_GetError());
        SDL_Quit();
        return floor;
    }
    for (int pass = 0; pass < FLOOR_WARM_UP; ++pass) {
        FloorPass();
    }
    cCpuWatch watch({getpid(), serverPid});
    const Clock::time_point start = Clock::now();
    for (int pass = 0; pass < FLOOR_PASSES; ++pass) {
        FloorPass();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const std::vector<double> shares = watch.Shares();
    SDL_Quit();
    floor.ok = true;
    floor.passMs = 1000.0 * seconds / FLOOR_PASSES;
    floor.programShare = shares[0];
    floor.serverShare = shares[1];
    return floor;
}

void PrintHeader()
{
    std::printf("row %-22s | %-11s | %6s | %6s | %9s | %14s | %6s\n", "library", "generator", "steps", "passes",
                "time ms", "floor time ms", "ratio");
}

void PrintRow(const std::string& label, const cGeneratorEntry& generator, const RunResult& run, const Floor& floor)
{
    if (!run.ok || !floor.ok) {
        std::printf("row %-22s | %-11s | %6s | %6s | %9s | %14s | %6s\n", label.c_str(), Label(generator), "-", "-",
                    "-", "-", "-");
        return;
    }
    const double floorMs = static_cast<double>(run.replay.steps) * floor.passMs;
    const double ratio = 1000.0 * run.seconds / floorMs;
    std::printf("row %-22s | %-11s | %6ld | %6ld | %9.1f | %14.1f | %6.3f%s\n", label.c_str(), Label(generator),
                run.replay.steps, run.passes, 1000.0 * run.seconds, floorMs, ratio,
                ratio > RATIO_TARGET ? "  above target" : "");
}

void PrintFloor(const std::string& label, const Floor& floor)
{
    if (!floor.ok) {
        std::printf("floor %s: not measured\n", label.c_str());
        return;
    }
    std::printf("floor %s: %d passes of %.4f ms; CPU share: loop %.2f %%, X server %.2f %%\n", label.c_str(),
                FLOOR_PASSES, floor.passMs, floor.programShare, floor.serverShare);
}

int PrintSdlVersion()
{
    const SDL_version* linked = SDL_Linked_Version();
    std::printf("%d.%d.%d\n", linked->major, linked->minor, linked->patch);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    bool header = false;
    uint32_t seed = DEFAULT_SEED;
    std::string label;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--sdl-version") {
            return PrintSdlVersion();
        } else if (argument == "--header") {
            header = true;
        } else if (argument == "--seed" && i + 1 < argc) {
            seed = static_cast<uint32_t>(std::stoul(argv[++i]));
        } else {
            label = argument;
        }
    }
    if (label.empty()) {
        std::fprintf(stderr, "usage: %s --sdl-version | [--header] [--seed N] LABEL\n", argv[0]);
        return 2;
    }
    cXvfb server("/dev/null");
    if (!server.Running()) {
        std::fprintf(stderr, "the X server did not start\n");
        return 1;
    }
    // The program runs in this process: on this X server, with the repository's Media.
    setenv("DISPLAY", server.Display().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    if (chdir(TARVO_SOURCE_DIR) != 0) {
        std::fprintf(stderr, "cannot enter %s\n", TARVO_SOURCE_DIR);
        return 1;
    }
    RunResult runs[GENERATOR_COUNT];
    for (int number = 1; number <= GENERATOR_COUNT; ++number) {
        runs[number - 1] = RunGenerator(number, seed);
    }
    const Floor floor = MeasureFloor(server.Pid());
    if (header) {
        PrintHeader();
    }
    for (int number = 1; number <= GENERATOR_COUNT; ++number) {
        PrintRow(label, GENERATORS[number - 1], runs[number - 1], floor);
    }
    PrintFloor(label, floor);
    return 0;
}
