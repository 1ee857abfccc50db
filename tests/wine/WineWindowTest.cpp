// The Windows build (tarvo.exe from scripts/build-windows.sh) under Wine, in a real X
// window of its own: Wine's window is an ordinary X window, read and clicked like the
// Linux program's. One Wine prefix, made once in a temporary folder, serves every test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "cTarvoRun.h"

namespace fs = std::filesystem;

namespace {

// Making a prefix starts Wine's services once; later starts reuse it.
constexpr auto PREFIX_LIMIT = std::chrono::seconds(180);

class cWinePrefix : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tarvo-wine-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // Wine's first start shows a dialog while it fills the prefix: it gets a display.
        cXvfb server(folder + "/xvfb.log");
        ASSERT_TRUE(server.Running());
        cChildProcess::Options boot;
        boot.command = {TARVO_WINEBOOT, "--init"};
        boot.folder = folder;
        boot.environment = EnvironmentWith(NAMES, Environment("DISPLAY=" + server.Display()));
        boot.outPath = folder + "/wineboot.log";
        boot.errPath = folder + "/wineboot.log";
        ASSERT_TRUE(RunToEnd(boot, PREFIX_LIMIT)) << "wineboot failed: " << ReadWholeFile(boot.outPath);
        Stop();
    }

    void TearDown() override
    {
        if (folder.empty()) {
            return;
        }
        Stop();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // What every run under this prefix gets besides the display: no Gecko or Mono prompt,
    // no debug output.
    std::vector<std::string> Environment(const std::string& display = "") const
    {
        std::vector<std::string> pairs = {"WINEPREFIX=" + folder + "/prefix", "WINEDEBUG=-all",
                                          "WINEDLLOVERRIDES=mscoree,mshtml="};
        if (!display.empty()) {
            pairs.push_back(display);
        }
        return pairs;
    }

    // Ends the prefix's wineserver and what it still runs: Wine's desktop process belongs
    // to the X server of the run that started it, and each run has its own.
    void Stop() const
    {
        cChildProcess::Options kill;
        kill.command = {TARVO_WINESERVER, "-k"};
        kill.folder = folder;
        kill.environment = EnvironmentWith(NAMES, Environment());
        RunToEnd(kill, std::chrono::seconds(30));
        cChildProcess::Options wait = kill;
        wait.command = {TARVO_WINESERVER, "-w"};
        RunToEnd(wait, std::chrono::seconds(30));
    }

private:
    static inline const std::vector<std::string> NAMES = {"DISPLAY", "WINEPREFIX", "WINEDEBUG",
                                                          "WINEDLLOVERRIDES"};
    std::string folder;
};

cWinePrefix* gPrefix = nullptr;

cTarvoRun::Options UnderWine(MediaKind media)
{
    return {media, false, gPrefix->Environment(), {TARVO_WINE, TARVO_WINDOWS_EXE}};
}

class WineWindow : public ::testing::Test {
protected:
    void TearDown() override { gPrefix->Stop(); }
};

TEST_F(WineWindow, OpensOnTheIntroAndSolvesASmallFastMazeWithItsRouteThenEndsWithZeroOnSluiten)
{
    cTarvoRun run(UnderWine(MediaKind::ALL));
    ASSERT_NO_FATAL_FAILURE(ExpectTitledWindowOnIntro(run));
    const int reachedFirst = [&] {
        const std::vector<bool> cells = cScreenReader::ReachedCells(run.Shot(), 25);
        return static_cast<int>(std::count(cells.begin(), cells.end(), true));
    }();
    EXPECT_TRUE(cScreenReader::MazeFrameShown(run.Shot()));
    // The intro maze is built while the user looks on.
    ASSERT_TRUE(run.WaitUntil(
        [&](const cShot& shot) {
            const std::vector<bool> cells = cScreenReader::ReachedCells(shot, 25);
            return std::count(cells.begin(), cells.end(), true) >= reachedFirst + 5;
        },
        "five more cells of the intro maze"))
        << run.Problem();

    ASSERT_TRUE(run.Follow(ScreenId::MENU)) << run.Problem();
    ASSERT_TRUE(run.Follow(ScreenId::PARAMS)) << run.Problem();
    ASSERT_TRUE(run.SetBox(SizeBox(1), BoxLook::CHECKED, CaptionId::PARAMS_BACK)) << run.Problem();  // "Klein"
    ASSERT_TRUE(run.SetBox(TempoBox(3), BoxLook::CHECKED, CaptionId::PARAMS_BACK)) << run.Problem();  // "Snel"
    ASSERT_TRUE(run.Follow(ScreenId::MAZE)) << run.Problem();
    ASSERT_TRUE(run.WaitUntil(
        [&](const cShot& shot) {
            return run.Reader().CheckMarkShown(shot) && cScreenReader::RoutePixels(shot) > 0;
        },
        "the solved maze with its route"))
        << run.Problem();
    const std::vector<bool> cells = cScreenReader::ReachedCells(run.Shot(), 5);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), true), 25) << "a solved maze has every cell";

    ASSERT_TRUE(run.Follow(ScreenId::MENU)) << run.Problem();
    ASSERT_TRUE(run.Follow(ScreenId::EXIT)) << run.Problem();
    EXPECT_TRUE(run.Process().ExitedWith(0)) << run.Process().Describe();
    // SDL's start-up glue sends standard output and error to files beside tarvo.exe and
    // removes them again when they stayed empty: the program writes nothing there.
    const fs::path beside = fs::path(TARVO_WINDOWS_EXE).parent_path();
    for (const char* file : {"stdout.txt", "stderr.txt"}) {
        EXPECT_FALSE(fs::exists(beside / file)) << file << ": " << ReadWholeFile((beside / file).string());
    }
}

TEST_F(WineWindow, TheWindowsCloseRequestEndsItWithZero)
{
    cTarvoRun run(UnderWine(MediaKind::ALL));
    ASSERT_NO_FATAL_FAILURE(ExpectTitledWindowOnIntro(run));
    ASSERT_TRUE(run.CloseWindow()) << run.Problem();
    EXPECT_TRUE(run.Process().ExitedWith(0)) << run.Process().Describe();
}

TEST_F(WineWindow, WithoutTheFontEndsWithCodeFour)
{
    cTarvoRun run(UnderWine(MediaKind::NOTHING));
    ASSERT_TRUE(run.Started()) << run.Problem();
    ASSERT_TRUE(run.WaitForEnd()) << run.Problem();
    EXPECT_TRUE(run.Process().ExitedWith(4)) << run.Process().Describe();
}

const ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(gPrefix = new cWinePrefix);

}  // namespace
