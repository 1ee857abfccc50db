/*
 * Creates one Wine prefix per test process on first use, or takes over one that an earlier process
 * finished in the shared folder, and supplies the environment and commands for running programs in
 * it. Get builds the single object, whose constructor calls Make; Make boots Wine on a temporary X
 * server, stops it, and then writes a note that marks the prefix as complete. A global test
 * environment stops Wine and removes an own folder at the end.
 */
#include "cWinePrefix.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Making a prefix starts Wine's services once; later starts reuse it.
constexpr auto PREFIX_LIMIT = std::chrono::seconds(180);
// The time-out message in Stop spells out 30 s, so the two change together.
constexpr auto STOP_LIMIT = std::chrono::seconds(30);
// Written once wineboot has made the prefix: a prefix without it is a half-made one.
const char* const MADE_NOTE = "made";

std::string gSharedFolder;
std::unique_ptr<cWinePrefix> gPrefix;

// At the end of the test process: the prefix's wineserver ended, an own prefix removed.
class cPrefixCleanUp : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (gPrefix) {
            // Wine's processes must be gone before the folder is removed, as they still use files
            // in it.
            gPrefix->Stop();
            gPrefix->RemoveIfOwn();
        }
    }
};

// Runs during static initialisation, so the environment is registered before the tests start.
// GoogleTest takes ownership of the object and deletes it.
const ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new cPrefixCleanUp);

}  // namespace

std::string OnPath(const char* name)
{
    const char* path = std::getenv("PATH");
    const std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) {
            end = folders.size();
        }
        // Joining an absolute name to a folder yields the name itself, so such a name comes back
        // unchanged.
        const fs::path candidate = fs::path(folders.substr(start, end - start)) / name;
        // An empty PATH entry, as in "/usr/bin::/bin", leaves a bare name with no parent and is
        // skipped instead of meaning the current folder.
        if (!candidate.parent_path().empty() && access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
        start = end + 1;
    }
    return name;
}

// Must be called before the first Get, which copies the folder into the prefix object; a later
// call has no effect on it. An empty name selects a temporary folder.
void cWinePrefix::UseFolder(const std::string& folder)
{
    gSharedFolder = folder;
}

cWinePrefix& cWinePrefix::Get()
{
    // The object is kept even when making the prefix failed, so later calls return the same
    // Problem() without another attempt.
    if (!gPrefix) {
        gPrefix.reset(new cWinePrefix(gSharedFolder, gSharedFolder.empty()));
    }
    return *gPrefix;
}

cWinePrefix::cWinePrefix(const std::string& chosen, bool ownFolder) : folder(chosen), own(ownFolder)
{
    if (own) {
        std::string pattern = (fs::temp_directory_path() / "tarvo-wine-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            problem = "cannot make a temporary folder";
            return;
        }
        folder = pattern;
    }
    Make();
}

const std::vector<std::string>& cWinePrefix::Names()
{
    static const std::vector<std::string> names = {"DISPLAY", "WINEPREFIX", "WINEDEBUG", "WINEDLLOVERRIDES", "HOME"};
    return names;
}

std::vector<std::string> cWinePrefix::Environment() const
{
    // An override with nothing after its equals sign disables the library, as "d" does.
    return {"WINEPREFIX=" + Prefix(), "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml=;winemenubuilder.exe=d",
            "HOME=" + Home()};
}

void cWinePrefix::Make()
{
    const fs::path made = fs::path(folder) / MADE_NOTE;
    // The note is trusted without looking at the prefix itself. Without the note, whatever an
    // interrupted attempt left is deleted and made again.
    if (fs::exists(made)) {
        return;
    }
    std::error_code error;
    fs::remove_all(Prefix(), error);
    fs::remove_all(Home(), error);
    fs::create_directories(Home(), error);
    if (error) {
        problem = "cannot make " + folder + ": " + error.message();
        return;
    }
    // Wine's first start shows a dialog while it fills the prefix: it gets a display.
    cXvfb server(folder + "/xvfb.log");
    if (!server.Running()) {
        problem = "the X server for wineboot did not start: " + ReadWholeFile(folder + "/xvfb.log");
        return;
    }
    std::vector<std::string> environment = Environment();
    environment.push_back("DISPLAY=" + server.Display());
    cChildProcess::Options boot;
    boot.command = {OnPath(TARVO_WINEBOOT), "--init"};
    boot.folder = folder;
    boot.environment = EnvironmentWith(Names(), environment);
    boot.outPath = folder + "/wineboot.log";
    boot.errPath = folder + "/wineboot.log";
    const bool booted = RunToEnd(boot, PREFIX_LIMIT);
    // Stops Wine whether or not booting worked, and while the X server still exists, since server
    // lives until Make returns. It also precedes the note, so the next user finds a finished
    // prefix with no processes in it.
    Stop();
    if (!booted) {
        problem = "wineboot failed: " + ReadWholeFile(boot.outPath);
        return;
    }
    std::ofstream(made) << "made by wineboot --init\n";
}

void cWinePrefix::Stop() const
{
    if (folder.empty()) {
        return;
    }
    cChildProcess::Options kill;
    kill.command = {OnPath(TARVO_WINESERVER), "-k"};
    kill.folder = folder;
    kill.environment = EnvironmentWith(Names(), Environment());
    // Their exit status does not matter (with no server left, -k has nothing to end), only
    // that they end: `wineserver -w` returns once the prefix's last Wine process has gone.
    cChildProcess::Options wait = kill;
    wait.command = {OnPath(TARVO_WINESERVER), "-w"};
    // The order matters: -w alone would wait for programs nobody has told to end. Each step has
    // its own limit, so Stop can take up to twice STOP_LIMIT.
    for (const cChildProcess::Options* step : {&kill, &wait}) {
        cChildProcess child(*step);
        if (child.Started() && !child.WaitForEnd(STOP_LIMIT)) {
            ReportTimeOut("wineserver " + step->command.back() + " in " + folder + " still runs after 30 s");
        }
    }
}

void cWinePrefix::RemoveIfOwn()
{
    if (own && !folder.empty()) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        // With folder empty, later calls of Stop and RemoveIfOwn do nothing.
        folder.clear();
    }
}

cTarvoRun::Options UnderWine(MediaKind media)
{
    cTarvoRun::Options options;
    options.media = media;
    // This may make the prefix and so take minutes. A failure is not reported here, so callers
    // check Problem() first.
    options.environment = cWinePrefix::Get().Environment();
    options.command = {OnPath(TARVO_WINE), "tarvo.exe"};
    options.copyIn = {TARVO_WINDOWS_EXE};
    options.loadsSharedSdl = false;
    return options;
}
