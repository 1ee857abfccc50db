#pragma once
// Shared start-up for the benchmarks: SDL with the dummy video driver and the program's
// real video mode, so every surface has the pixel format the program draws in.
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "SDL.h"
#include "app/Display.h"

inline int RunBenchmarks(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        return 1;
    }
    gScreen = SDL_SetVideoMode(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_BPP, 0);
    if (gScreen == nullptr) {
        SDL_Quit();
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
