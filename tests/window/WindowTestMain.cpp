// Entry of the real-window tests: SDL_ttf renders the program's captions for comparison
// with the window's pixels; the program itself runs as a separate process under Xvfb.
#include <gtest/gtest.h>

#include "SDL_ttf.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (TTF_Init() < 0) {
        return 90;
    }
    int result = RUN_ALL_TESTS();
    TTF_Quit();
    return result;
}
