#pragma once
// Shared start-up for the benchmarks: SDL with the dummy video driver and the program's
// real video mode, so every surface has the pixel format the program draws in; the fonts
// for the benchmarks that build screens.
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "SDL.h"
#include "SDL_ttf.h"
#include "app/Display.h"
#include "app/StartFailures.h"

// The fonts at the sizes start-up opens, into the globals the screens read; false when the
// font cannot be read (not run from the repository's folder).
inline bool FontsOpen()
{
    static const bool open = [] {
        if (TTF_Init() < 0) {
            return false;
        }
        for (const StartFailure& size : STARTUP_FAILURES) {
            if (size.font != nullptr && (*size.font = TTF_OpenFont(FONT_FILE, size.fontPoints)) == nullptr) {
                return false;
            }
        }
        return true;
    }();
    return open;
}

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
