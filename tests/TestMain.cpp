// Test entry: SDL with the dummy video driver and the program's real video mode, so
// every surface has the program's pixel format; SDL_ttf and the fonts are open too.
// Besides gtest's own options it takes --tarvo-expect-sdl=compat or =system: which SDL 1.2
// library the run is meant to load (checked by LoadedLibraryTest).
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "SDL.h"
#include "SDL_ttf.h"
#include "TestSupport.h"
#include "app/Random.h"
#include "app/Display.h"

namespace {
std::string expectedSdlLibrary;

// Reads the options of our own that gtest left in argv; false on a value it does not know.
bool ReadOwnOptions(int argc, char** argv)
{
    const std::string expectSdl = "--tarvo-expect-sdl=";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.compare(0, expectSdl.size(), expectSdl) != 0) {
            continue;
        }
        expectedSdlLibrary = argument.substr(expectSdl.size());
        if (expectedSdlLibrary != "compat" && expectedSdlLibrary != "system") {
            std::fprintf(stderr, "%s: expected compat or system\n", argv[i]);
            return false;
        }
    }
    return true;
}
}  // namespace

const std::string& ExpectedSdlLibrary()
{
    return expectedSdlLibrary;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!ReadOwnOptions(argc, argv)) {
        return 92;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) < 0) {
        return 90;
    }
    gScreen = SDL_SetVideoMode(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_BPP, 0);
    if (gScreen == nullptr || TTF_Init() < 0) {
        return 91;
    }
    OpenTestFonts();
    SeedRandomWith(5489);
    int result = RUN_ALL_TESTS();
    CloseTestFonts();
    TTF_Quit();
    SDL_Quit();
    return result;
}
