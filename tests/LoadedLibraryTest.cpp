// Which SDL 1.2 the test process really runs on. The suite runs once on the system's SDL 1.2
// and, where the compatibility library on SDL 2 sits beside it, a second time on that library
// through LD_LIBRARY_PATH. A run that silently loads the other library tests one library twice
// and still passes, so each run is told which one it is meant for (--tarvo-expect-sdl, read by
// the test entry) and this test holds what is loaded against it.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "SDL.h"

// The expectation given to this run: "compat", "system", or empty when none was given (a run
// by hand). Defined by the test entry.
const std::string& ExpectedSdlLibrary();

namespace {

// The files of SDL 1.2 libraries mapped into this process, as /proc/self/maps names them.
std::set<std::string> MappedSdlLibraries()
{
    std::set<std::string> files;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const size_t path = line.find('/');
        if (path != std::string::npos && line.find("/libSDL-1.2.so", path) != std::string::npos) {
            files.insert(line.substr(path));
        }
    }
    return files;
}

// Where Debian keeps the compatibility library beside the original: .../sdl12-compat/.
bool InCompatFolder(const std::string& file)
{
    return file.find("/sdl12-compat/") != std::string::npos;
}

// The compatibility library numbers its releases from 1.2.50 on; the original ended at 1.2.15.
bool IsCompatVersion(const SDL_version& version)
{
    return SDL_VERSIONNUM(version.major, version.minor, version.patch) >= SDL_VERSIONNUM(1, 2, 50);
}

std::string VersionText(const SDL_version& version)
{
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.patch);
}

TEST(LoadedLibrary, IsTheOneThisRunIsMeantFor)
{
    const std::string& expected = ExpectedSdlLibrary();
    if (expected.empty()) {
        GTEST_SKIP() << "no --tarvo-expect-sdl given: nothing to hold the loaded library against";
    }
    const std::set<std::string> files = MappedSdlLibraries();
    ASSERT_EQ(files.size(), 1u) << "SDL 1.2 libraries mapped: " << testing::PrintToString(files);
    const std::string& file = *files.begin();
    const SDL_version& version = *SDL_Linked_Version();
    const bool compat = expected == "compat";
    EXPECT_EQ(InCompatFolder(file), compat) << "expected the " << expected << " library, mapped " << file;
    EXPECT_EQ(IsCompatVersion(version), compat)
        << "expected the " << expected << " library, loaded version " << VersionText(version) << " from " << file;
}

}  // namespace
