// Entry of the real-window tests: SDL_ttf renders the program's captions for comparison
// with the window's pixels; the program itself runs as a separate process under Xvfb.
//
// Options besides gtest's:
//   --tarvo-expect-sdl=system|compat  which SDL 1.2 library the program must run on: the one
//       the build links, or the compatibility library beside it (which a run reaches through
//       LD_LIBRARY_PATH); without it, the library is not checked (a run by hand)
//   --tarvo-wine-prefix=FOLDER  (with the Windows build's tests) the Wine prefix that this
//       run shares with later ones, made there by the first that needs it; without it, one
//       of this run's own in a temporary folder
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "SDL_ttf.h"
#include "cTarvoRun.h"
#ifdef TARVO_WINDOWS_EXE
#include "../wine/cWinePrefix.h"
#endif

namespace {

// The value of `--name=value`, or false when the argument is not that option.
bool OptionValue(const std::string& argument, const std::string& name, std::string& value)
{
    const std::string start = "--" + name + "=";
    if (argument.rfind(start, 0) != 0) {
        return false;
    }
    value = argument.substr(start.size());
    return true;
}

// The folder of the library that --tarvo-expect-sdl names; empty for a value it does not know.
std::string SdlFolder(const std::string& expected)
{
    if (expected == "system") {
        return TARVO_LINKED_SDL_DIR;
    }
    if (expected == "compat") {
        return TARVO_SDL12_COMPAT_DIR;
    }
    return "";
}

// Takes the options of these tests; false after naming one it cannot take.
bool TakeOptions(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::string value;
        if (OptionValue(argv[i], "tarvo-expect-sdl", value)) {
            const std::string folder = SdlFolder(value);
            if (folder.empty()) {
                std::cerr << argv[i] << ": expected system or compat (where the build found it)\n";
                return false;
            }
            ExpectSdlFrom(folder);
#ifdef TARVO_WINDOWS_EXE
        } else if (OptionValue(argv[i], "tarvo-wine-prefix", value)) {
            cWinePrefix::UseFolder(value);
#endif
        } else {
            std::cerr << argv[0] << ": unknown option " << argv[i] << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!TakeOptions(argc, argv)) {
        return 92;
    }
    if (TTF_Init() < 0) {
        return 90;
    }
    int result = RUN_ALL_TESTS();
    TTF_Quit();
    return result;
}
