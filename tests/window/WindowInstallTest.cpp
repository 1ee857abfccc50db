// The installed program: this build installed with `cmake --install` into a prefix whose
// path has a space, and started through its launcher from another folder, as a user or a
// desktop starts it. The launcher runs the program in the folder of the installed Media,
// and the program's exit status is the launcher's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cTarvoRun.h"

namespace fs = std::filesystem;

namespace {

constexpr auto INSTALL_LIMIT = std::chrono::seconds(120);

// An installation of this build in a temporary prefix, removed again on destruction.
class cInstallation {
public:
    cInstallation()
    {
        std::string pattern = (fs::temp_directory_path() / "tarvo-install-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            problem = "cannot make a temporary folder";
            return;
        }
        folder = pattern;
        prefix = folder + "/pre fix";
        cChildProcess::Options install;
        install.command = {TARVO_CMAKE_COMMAND, "--install", TARVO_BUILD_DIR, "--prefix", prefix};
        install.folder = folder;
        install.environment = EnvironmentWith({"DESTDIR"}, {});
        install.outPath = folder + "/install.log";
        install.errPath = folder + "/install.log";
        if (!RunToEnd(install, INSTALL_LIMIT)) {
            problem = "cmake --install failed: " + ReadWholeFile(install.outPath);
        }
    }
    ~cInstallation()
    {
        if (!folder.empty()) {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    }
    cInstallation(const cInstallation&) = delete;
    cInstallation& operator=(const cInstallation&) = delete;

    const std::string& Problem() const { return problem; }
    std::string Launcher() const { return prefix + "/games/tarvo"; }
    std::string Program() const { return prefix + "/libexec/tarvo/tarvo"; }
    std::string DataFolder() const { return prefix + "/share/tarvo"; }

private:
    std::string folder;
    std::string prefix;
    std::string problem;
};

TEST(WindowInstall, TheLauncherStartedFromTheRootOpensTheTitledWindowThatReachesTheMenuAndEndsWithZero)
{
    cInstallation installed;
    ASSERT_EQ(installed.Problem(), "");
    cTarvoRun run({MediaKind::ALL, false, {}, {installed.Launcher()}, "/"});
    ASSERT_TRUE(run.Started()) << run.Problem();
    ASSERT_TRUE(run.WaitForWindow()) << run.Problem();
    ASSERT_TRUE(run.WaitForScreen(ScreenId::INTRO)) << run.Problem();
    EXPECT_EQ(run.Window().Title(), WINDOW_TITLE);

    // The launcher has become the program (so its status is the program's), which runs in
    // the folder that holds the installed Media.
    const std::string proc = "/proc/" + std::to_string(run.Process().Pid());
    std::error_code error;
    EXPECT_EQ(fs::read_symlink(proc + "/exe", error), fs::path(installed.Program())) << error.message();
    EXPECT_EQ(fs::read_symlink(proc + "/cwd", error), fs::path(installed.DataFolder())) << error.message();

    ASSERT_TRUE(run.Follow(ScreenId::MENU)) << run.Problem();
    ASSERT_TRUE(run.CloseWindow()) << run.Problem();
    EXPECT_TRUE(run.Process().ExitedWith(0)) << run.Process().Describe();
    EXPECT_EQ(run.Errors(), "");
}

TEST(WindowInstall, TheLauncherPassesOnCodeFourWhenTheInstalledMediaLacksTheFont)
{
    cInstallation installed;
    ASSERT_EQ(installed.Problem(), "");
    ASSERT_TRUE(fs::remove(installed.DataFolder() + "/Media/db_quarz_mix.ttf"));
    cTarvoRun run({MediaKind::ALL, false, {}, {installed.Launcher()}, "/"});
    ASSERT_TRUE(run.Started()) << run.Problem();
    ASSERT_TRUE(run.WaitForEnd()) << run.Problem();
    EXPECT_TRUE(run.Process().ExitedWith(4)) << run.Process().Describe();
    EXPECT_EQ(run.Errors(), "");
}

}  // namespace
