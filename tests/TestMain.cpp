// Test entry: SDL with the dummy video driver and the program's real video mode, so
// every surface has the program's pixel format; SDL_ttf and the fonts are open too.
#include <cstdlib>

#include <gtest/gtest.h>

#include "SDL.h"
#include "SDL_ttf.h"
#include "TestSupport.h"
#include "app/Globals.h"
#include "app/Random.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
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
