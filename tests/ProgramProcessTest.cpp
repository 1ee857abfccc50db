// The program as a process: started in an empty working directory with SDL's dummy video
// driver it ends with the code of the start-up step that failed (each made to fail on the
// real binary, by the environment or by the library tests/preload/FailOne.cpp loaded with
// LD_PRELOAD), and with a font it runs until it is told to quit and then ends with status
// 0. It never writes to standard output or error, nor leaves a file behind.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <link.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <set>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "TestSupport.h"
#include "app/Display.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Long enough for a sanitizer build on a busy machine; only reached when something hangs.
constexpr std::chrono::seconds DEADLINE{60};
constexpr int FONT_SIZES_OPENED = 6;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The program's font when the repository has one, otherwise a system font in its place.
fs::path FontSource()
{
    fs::path own = fs::path(TARVO_SOURCE_DIR) / FONT_FILE;
    return fs::exists(own) ? own : fs::path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

// The AddressSanitizer runtime this test process runs with, empty in the normal build. The
// sanitizer build's program has it too, and it must come first among the libraries loaded,
// so it goes before any library the test preloads into the program.
std::string SanitizerRuntime()
{
    std::string found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (std::strstr(info->dlpi_name, "/libasan.so") != nullptr) {
                *static_cast<std::string*>(data) = info->dlpi_name;
            }
            return 0;
        },
        &found);
    return found;
}

// LD_PRELOAD for the library that makes the chosen call of the program fail.
std::string PreloadFailOne()
{
    const std::string runtime = SanitizerRuntime();
    return "LD_PRELOAD=" + (runtime.empty() ? "" : runtime + ":") + TARVO_FAIL_ONE;
}

// The program started in the current working directory with the given video driver and
// any further NAME=value pairs; standard output and error go to files there, so that the
// test can see what was written.
class cProgram {
public:
    explicit cProgram(const std::string& videoDriver, const std::vector<std::string>& extra = {})
        : outPath(fs::current_path() / "stdout.txt"), errPath(fs::current_path() / "stderr.txt")
    {
        std::vector<std::string> variables;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            if (std::strncmp(*entry, "SDL_VIDEODRIVER=", 16) != 0 && std::strncmp(*entry, "LD_PRELOAD=", 11) != 0) {
                variables.emplace_back(*entry);
            }
        }
        variables.push_back("SDL_VIDEODRIVER=" + videoDriver);
        variables.insert(variables.end(), extra.begin(), extra.end());
        std::vector<char*> envp;
        for (std::string& v : variables) {
            envp.push_back(v.data());
        }
        envp.push_back(nullptr);

        pid = SpawnProgram(outPath, errPath, envp.data());
        spawnError = pid > 0 ? 0 : -1;
    }

    ~cProgram()
    {
        if (Started() && !ended) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    bool Started() const { return spawnError == 0; }

    // Polls until the process has ended (true, with its wait status) or the deadline passed.
    bool WaitForEnd(int& status)
    {
        PollUntil([] { return false; });
        return Ended(status);
    }

    // Polls until the condition holds while the process still runs (true), or the process
    // ends or the deadline passes (false).
    template <class Condition>
    bool PollUntil(Condition condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + DEADLINE;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (Ended(status)) {
                return true;
            }
            if (condition()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    bool HasEnded() const { return ended; }

    // How many of the process's open files are the given file.
    int OpenCount(const fs::path& file) const
    {
        int count = 0;
        std::error_code error;
        for (const fs::directory_entry& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
            std::error_code linkError;
            fs::path target = fs::read_symlink(fd.path(), linkError);
            count += !linkError && target == file ? 1 : 0;
        }
        return count;
    }

    // Processor time the process has used so far, in clock ticks (user and system).
    // How often the process has gone to sleep of its own accord: the program rests once
    // per pass of its loop, so a growing count shows that it keeps running passes.
    long Rests() const
    {
        std::istringstream status(ReadFile("/proc/" + std::to_string(pid) + "/status"));
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
                return std::stol(line.substr(line.find(':') + 1));
            }
        }
        return 0;
    }

    void Signal(int signal) const { kill(pid, signal); }
    std::string Output() const { return ReadFile(outPath); }
    std::string Errors() const { return ReadFile(errPath); }

private:
    bool Ended(int& status)
    {
        if (!ended && waitpid(pid, &endStatus, WNOHANG) == pid) {
            ended = true;
        }
        status = endStatus;
        return ended;
    }

    std::string outPath;
    std::string errPath;
    pid_t pid = -1;
    int spawnError = -1;
    bool ended = false;
    int endStatus = 0;
};

struct StartFailureCase {
    const char* name;
    const char* videoDriver;
    bool withFont;
    const char* injected;  // TARVO_TEST_FAIL for the preloaded library; null: none loaded
    int exitCode;
};

void PrintTo(const StartFailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProgramStartFailure : public ::testing::TestWithParam<StartFailureCase> {};

// Every file under the folder, as paths relative to it.
std::set<std::string> FilesUnder(const fs::path& folder)
{
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        files.insert(fs::relative(entry.path(), folder).string());
    }
    return files;
}

// In the sanitizer build the program carries the leak checker: a leak on the way out
// prints a report and changes the exit status, so the status and the empty error output
// also show that nothing was left allocated.
TEST_P(ProgramStartFailure, EndsWithTheFailingStepsCodeAndWritesNothing)
{
    const StartFailureCase& c = GetParam();
    cTempWorkDir workDir;
    if (c.withFont) {
        fs::copy_file(FontSource(), fs::path(workDir.Path()) / FONT_FILE);
    }
    std::set<std::string> filesBefore = FilesUnder(workDir.Path());
    filesBefore.insert({"stdout.txt", "stderr.txt"});
    std::vector<std::string> injection;
    if (c.injected != nullptr) {
        injection = {PreloadFailOne(), std::string("TARVO_TEST_FAIL=") + c.injected};
    }
    cProgram program(c.videoDriver, injection);
    ASSERT_TRUE(program.Started());
    int status = 0;
    ASSERT_TRUE(program.WaitForEnd(status)) << "still running after the deadline";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0)
                                   << ", wrote: " << program.Errors();
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
    EXPECT_EQ(program.Output(), "");
    EXPECT_EQ(program.Errors(), "");
    EXPECT_EQ(FilesUnder(workDir.Path()), filesBefore) << "files left in the working folder";
}

const StartFailureCase START_FAILURES[] = {
    // SDL_Init itself fails when the video subsystem it starts has no driver.
    {"VideoDriverThatCannotStartIsCodeOne", "nosuchdriver", true, nullptr, 1},
    {"VideoDriverFailsBeforeTheFontIsLookedFor", "nosuchdriver", false, nullptr, 1},
    {"VideoModeIsCodeTwo", "dummy", true, "SDL_SetVideoMode", 2},
    {"TtfInitIsCodeThree", "dummy", true, "TTF_Init", 3},
    // The window opens, then the 60-point font, the first one opened, is missing.
    {"MissingFontIsCodeFour", "dummy", false, nullptr, 4},
    // The fonts open in the order 60, 50, 40, 230, 100, 80 points; the codes follow no order.
    {"Font60IsCodeFour", "dummy", true, "TTF_OpenFont:60", 4},
    {"Font50IsCodeFive", "dummy", true, "TTF_OpenFont:50", 5},
    {"Font40IsCodeNine", "dummy", true, "TTF_OpenFont:40", 9},
    {"Font230IsCodeSix", "dummy", true, "TTF_OpenFont:230", 6},
    {"Font100IsCodeSeven", "dummy", true, "TTF_OpenFont:100", 7},
    {"Font80IsCodeEight", "dummy", true, "TTF_OpenFont:80", 8},
};

INSTANTIATE_TEST_SUITE_P(Table, ProgramStartFailure, ::testing::ValuesIn(START_FAILURES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramProcess, RunsWithAFontUntilToldToQuitAndEndsWithStatusZero)
{
    cTempWorkDir workDir;
    const fs::path font = fs::path(workDir.Path()) / FONT_FILE;
    fs::copy_file(FontSource(), font);
    cProgram program("dummy");
    ASSERT_TRUE(program.Started());

    // All six sizes open means start-up got past the fonts; the quit handler is in place
    // from SDL_Init on, so the request is not lost whenever it comes after that. Its
    // rests between passes, which go on, show that it keeps running its loop.
    const fs::path openedAs = fs::canonical(font);
    ASSERT_TRUE(program.PollUntil([&] { return program.OpenCount(openedAs) == FONT_SIZES_OPENED; }));
    ASSERT_FALSE(program.HasEnded()) << "the program ended by itself";
    const long restsAtStart = program.Rests();
    ASSERT_TRUE(program.PollUntil([&] { return program.Rests() >= restsAtStart + 20; }));
    ASSERT_FALSE(program.HasEnded()) << "the program ended by itself";
    EXPECT_EQ(program.OpenCount(openedAs), FONT_SIZES_OPENED) << "the fonts stay open while it runs";

    program.Signal(SIGTERM);  // SDL turns it into the same quit request as closing the window
    int status = 0;
    ASSERT_TRUE(program.WaitForEnd(status)) << "still running after the deadline";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(program.Output(), "");
    EXPECT_EQ(program.Errors(), "");
}

}  // namespace
