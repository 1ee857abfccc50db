// The Windows Installer package (build-win64/tarvo-<version>-x64.msi, made by
// scripts/build-windows.sh beside the zip) as school IT deploys it, with Wine's msiexec in the
// Wine tests' prefix. One row a scenario of steps; each step an msiexec command or a run of
// the installed program, with the exit status it must end with and what the prefix must then
// hold of Tarvo: installed (the zip's files in Program Files\Tarvo, one Start menu shortcut,
// one uninstall entry, nothing else), unchanged since the step before, or nothing at all (as
// before the scenario). The program runs as its shortcut starts it; a pupil's run, in an
// install folder the pupil cannot write, shows the menu and about screens pixel for pixel as
// the Linux program does with the same Media.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "WindowLayout.h"
#include "MsiTestSupport.h"
#include "cChildProcess.h"
#include "cMsiPackage.h"
#include "cShellLink.h"
#include "cTarvoRun.h"
#include "cWinePrefix.h"
#include "cWineRegistry.h"

namespace fs = std::filesystem;

namespace {

const std::string INSTALL_FOLDER = "C:/Program Files/Tarvo";
const std::string UNINSTALL_KEYS = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
// Windows Installer's own record of what it installed, which every package leaves there.
const std::vector<std::string> INSTALLER_KEYS = {"HKLM\\Software\\Classes\\Installer\\",
                                                 "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Installer\\"};
const std::string INSTALLER_FOLDER = "C:/windows/Installer";
// msiexec's status when it refuses a package (ERROR_INSTALL_FAILURE); Wine passes the low 8
// bits of a Windows exit code on as the process's exit status.
constexpr int INSTALL_FAILURE = 1603;
constexpr int KILLED = -1;
constexpr auto MSIEXEC_LIMIT = std::chrono::seconds(180);
// Where the pointer rests while a screen is compared: nothing there reacts to it.
constexpr int RESTING_X = 495;
constexpr int RESTING_Y = 5;

// A file or folder of the prefix: folders only by their being there (Windows changes their
// times whenever it puts a temporary file in them); Tarvo's own files (its folder, Windows
// Installer's copies of its package and icon) by their content, which msiexec writes anew
// with the same bytes when the same version is installed again, and its shortcuts by what
// they start, where and with which icon (their bytes also hold the times of the folders on
// the way to their target); every other file by its size and time.
struct FileFacts {
    bool folder = false;
    uintmax_t size = 0;
    long long time = 0;
    std::optional<size_t> content;
    bool operator==(const FileFacts& o) const
    {
        return folder == o.folder && size == o.size && content == o.content && (content || time == o.time);
    }
};

// What the prefix holds of Tarvo's at one moment: the files of C: and of the home folder that
// the user's desktop leads to ("C:/Program Files/Tarvo/tarvo.exe", "HOME/Tarvo.lnk"), and the
// registry keys that name Tarvo or one of its codes.
struct cPrefixState {
    std::map<std::string, FileFacts> files;
    std::map<std::string, cWineRegistry::Values> tarvoKeys;
    std::string problem;

    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        for (const auto& [path, facts] : files) {
            paths.push_back(path);
        }
        return paths;
    }
};

bool IsTarvos(const std::string& path)
{
    return path.find("Tarvo") != std::string::npos || path.rfind(INSTALLER_FOLDER, 0) == 0;
}

void AddFiles(std::map<std::string, FileFacts>& files, const std::string& folder, const std::string& name)
{
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string path = name + "/" + fs::relative(it->path(), folder).generic_string();
        FileFacts facts;
        facts.folder = it->is_directory() && !it->is_symlink();
        if (!facts.folder) {
            struct stat info = {};
            if (lstat(it->path().c_str(), &info) == 0) {
                facts.size = static_cast<uintmax_t>(info.st_size);
                facts.time = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
            }
            if (IsTarvos(path) && it->path().extension() == ".lnk") {
                const cShellLink shortcut(it->path().string());
                facts.content = std::hash<std::string>()(shortcut.Target() + "|" + shortcut.WorkingFolder() + "|"
                                                         + shortcut.Icon());
            } else if (IsTarvos(path)) {
                facts.content = std::hash<std::string>()(Bytes(it->path().string()));
            }
        }
        files[path] = facts;
    }
}

// Windows path of a Unix file, through Wine's drive Z: (the Unix root).
std::string WindowsPath(const std::string& unixPath)
{
    std::string path = "Z:" + unixPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

enum class Action {
    INSTALL,
    INSTALL_WITH_DESKTOP_SHORTCUT,
    REMOVE_BY_CODE,
    REMOVE_BY_PACKAGE,
    RUN_AS_PUPIL,
    RUN_AND_END_ABRUPTLY,
};
enum class Package { CURRENT, LOWER };
enum class After { INSTALLED, INSTALLED_WITH_DESKTOP_SHORTCUT, UNCHANGED, REFUSED_AS_DOWNGRADE, NOTHING_LEFT };

const char* ActionName(Action action)
{
    switch (action) {
    case Action::INSTALL:
        return "msiexec /i PACKAGE /qn";
    case Action::INSTALL_WITH_DESKTOP_SHORTCUT:
        return "msiexec /i PACKAGE /qn DESKTOPSHORTCUT=1";
    case Action::REMOVE_BY_CODE:
        return "msiexec /x {PRODUCTCODE} /qn";
    case Action::REMOVE_BY_PACKAGE:
        return "msiexec /x PACKAGE /qn";
    case Action::RUN_AS_PUPIL:
        return "the program from its shortcut, by a pupil who cannot write its folder";
    case Action::RUN_AND_END_ABRUPTLY:
        return "the program from its shortcut, by someone who can write its folder, ended abruptly";
    }
    return "?";
}

// One step: what is done with which package, the exit status it ends with (msiexec's, or
// the program's), and what the prefix then holds.
struct Step {
    Action action;
    Package package;
    int status;
    After after;
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const Scenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}

const std::vector<Scenario>& Scenarios()
{
    using A = Action;
    using P = Package;
    static const std::vector<Scenario> scenarios = {
        {"InstalledAgainWithoutChangeThenRemovedByItsCode",
         {{A::INSTALL, P::CURRENT, 0, After::INSTALLED},
          {A::INSTALL, P::CURRENT, 0, After::UNCHANGED},
          {A::REMOVE_BY_CODE, P::CURRENT, 0, After::NOTHING_LEFT}}},
        {"DesktopShortcutOnRequestThenRemovedByThePackage",
         {{A::INSTALL_WITH_DESKTOP_SHORTCUT, P::CURRENT, 0, After::INSTALLED_WITH_DESKTOP_SHORTCUT},
          {A::REMOVE_BY_PACKAGE, P::CURRENT, 0, After::NOTHING_LEFT}}},
        {"UpgradedFromTheVersionBelowWhichThenIsRefused",
         {{A::INSTALL, P::LOWER, 0, After::INSTALLED},
          {A::INSTALL, P::CURRENT, 0, After::INSTALLED},
          {A::INSTALL, P::LOWER, INSTALL_FAILURE, After::REFUSED_AS_DOWNGRADE},
          {A::REMOVE_BY_CODE, P::CURRENT, 0, After::NOTHING_LEFT}}},
        // A pupil's run leaves nothing in the folder nor elsewhere; a run that does not end
        // normally (ended in the task manager, the computer switched off) leaves nothing
        // beside tarvo.exe either, which would keep the folder after the removal.
        {"RunFromItsShortcut",
         {{A::INSTALL, P::CURRENT, 0, After::INSTALLED},
          {A::RUN_AS_PUPIL, P::CURRENT, 0, After::UNCHANGED},
          {A::RUN_AND_END_ABRUPTLY, P::CURRENT, KILLED, After::UNCHANGED},
          {A::REMOVE_BY_CODE, P::CURRENT, 0, After::NOTHING_LEFT}}},
    };
    return scenarios;
}

bool EndedWith(const cChildProcess& process, int status)
{
    if (status == KILLED) {
        return WIFSIGNALED(process.Status()) && WTERMSIG(process.Status()) == SIGKILL;
    }
    return process.ExitedWith(status & 0xFF);
}

// Sets or takes away the write permission of the folder and everything in it, for everyone.
void SetWritable(const std::string& folder, bool writable)
{
    std::error_code error;
    const auto change = writable ? fs::perm_options::add : fs::perm_options::remove;
    const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        fs::permissions(it->path(), write, change, error);
    }
    fs::permissions(folder, write, change, error);
}

// What a pupil's account is to the program: it cannot write where the files' permissions do
// not let it. Run as root, the tests take away the power to write past them.
std::vector<std::string> AsPupil(std::vector<std::string> command)
{
    if (geteuid() == 0) {
        command.insert(command.begin(), {OnPath("setpriv"), "--bounding-set", "-dac_override,-dac_read_search"});
    }
    return command;
}

class MsiUnderWine : public ::testing::TestWithParam<Scenario> {
protected:
    void SetUp() override;
    void TearDown() override;

    cWinePrefix& Prefix() { return cWinePrefix::Get(); }
    const cMsiPackage& PackageOf(Package p) const { return p == Package::CURRENT ? current : *lower; }
    std::string CodeOf(Package p) const { return codes.count(p) ? codes.at(p) : ""; }
    std::string VersionOf(Package p) const { return p == Package::CURRENT ? VERSION : VersionBelow(VERSION); }
    std::string Unix(const std::string& windowsPath) const;

    cPrefixState ReadState();
    int Msiexec(const std::vector<std::string>& arguments, const std::string& log);
    void Take(const Step& step, int number);
    void Run(const Step& step, bool asPupil);
    std::string StartMenuShortcut(const cPrefixState& state) const;

    void ExpectInstalled(const cPrefixState& now, Package package, bool desktopShortcut);
    std::vector<std::string> ExpectOnlyTarvosFilesAdded(const cPrefixState& now, bool desktopShortcut);
    std::string ExpectOneUninstallEntry(const cPrefixState& now, Package package);
    void ExpectUnchanged(const cPrefixState& previous, const cPrefixState& now);
    void ExpectNothingLeft(const cPrefixState& now);

    cScratch scratch;
    cMsiPackage current{PackagePath()};
    std::optional<cMsiPackage> lower;
    std::map<Package, std::string> codes;  // each package's ProductCode
    std::vector<std::string> markers;
    cPrefixState before;
    cPrefixState previous;
    std::string lastLog;
};

void MsiUnderWine::SetUp()
{
    ASSERT_EQ(Prefix().Problem(), "");
    ASSERT_FALSE(scratch.folder.empty());
    ASSERT_TRUE(fs::exists(current.Path())) << "no " << current.Path() << " (scripts/build-windows.sh makes it)";
    codes[Package::CURRENT] = current.Property("ProductCode");
    markers = {"tarvo", CodeOf(Package::CURRENT), PackedGuid(CodeOf(Package::CURRENT)),
               PackedGuid(current.Property("UpgradeCode"))};
    const std::vector<Step>& steps = GetParam().steps;
    if (std::any_of(steps.begin(), steps.end(), [](const Step& s) { return s.package == Package::LOWER; })) {
        const std::string path = scratch.folder + "/tarvo-" + VersionBelow(VERSION) + "-x64.msi";
        ASSERT_EQ(cMsiPackage::Make(Stage(), VersionBelow(VERSION), path), "");
        lower.emplace(path);
        codes[Package::LOWER] = lower->Property("ProductCode");
        markers.push_back(CodeOf(Package::LOWER));
        markers.push_back(PackedGuid(CodeOf(Package::LOWER)));
    }
    before = ReadState();
    ASSERT_EQ(before.problem, "");
    ASSERT_TRUE(before.tarvoKeys.empty()) << "Tarvo is still registered in the prefix, by an earlier test";
    ASSERT_EQ(before.files.count("C:/Program Files/Tarvo"), 0U) << "an earlier test left C:\\Program Files\\Tarvo";
    previous = before;
}

void MsiUnderWine::TearDown()
{
    if (!Prefix().Problem().empty() || scratch.folder.empty() || markers.empty()) {
        return;
    }
    // Whatever a failed step left is removed, so that the next test finds no Tarvo.
    SetWritable(Unix(INSTALL_FOLDER), true);
    const cPrefixState left = ReadState();
    for (const auto& [package, code] : codes) {
        if (left.tarvoKeys.count(UNINSTALL_KEYS + code) != 0) {
            Msiexec({"/x", code, "/qn"}, scratch.folder + "/clean-up.log");
        }
    }
    Prefix().Stop();
}

std::string MsiUnderWine::Unix(const std::string& windowsPath) const
{
    std::string path = windowsPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    while (path.size() > 3 && path.back() == '/') {
        path.pop_back();
    }
    if (path.size() < 2 || (path[0] != 'C' && path[0] != 'c') || path[1] != ':') {
        return "";
    }
    return cWinePrefix::Get().Prefix() + "/drive_c" + path.substr(2);
}

cPrefixState MsiUnderWine::ReadState()
{
    // The registry files are written out when the prefix's wineserver ends.
    Prefix().Stop();
    cPrefixState state;
    AddFiles(state.files, Prefix().Prefix() + "/drive_c", "C:");
    AddFiles(state.files, Prefix().Home(), "HOME");
    const cWineRegistry registry(Prefix().Prefix());
    state.problem = registry.Problem();
    state.tarvoKeys = registry.Mentioning(markers);
    return state;
}

int MsiUnderWine::Msiexec(const std::vector<std::string>& arguments, const std::string& log)
{
    cChildProcess::Options run;
    run.command = {OnPath(TARVO_WINE), "msiexec"};
    run.command.insert(run.command.end(), arguments.begin(), arguments.end());
    run.command.insert(run.command.end(), {"/l*v", WindowsPath(log)});
    run.folder = scratch.folder;
    run.environment = EnvironmentWith(cWinePrefix::Names(), Prefix().Environment());
    run.outPath = log + ".out";
    run.errPath = log + ".out";
    cChildProcess msiexec(run);
    if (!msiexec.Started() || !msiexec.WaitForEnd(MSIEXEC_LIMIT)) {
        ADD_FAILURE() << "msiexec did not end within " << MSIEXEC_LIMIT.count() << " s";
        return -1;
    }
    return msiexec.Status();
}

std::string MsiUnderWine::StartMenuShortcut(const cPrefixState& state) const
{
    const std::string ending = "/Start Menu/Programs/Tarvo.lnk";
    for (const auto& [path, facts] : state.files) {
        if (path.size() > ending.size() && path.compare(path.size() - ending.size(), ending.size(), ending) == 0) {
            return path;
        }
    }
    return "";
}

void MsiUnderWine::Take(const Step& step, int number)
{
    const std::string log = scratch.folder + "/step-" + std::to_string(number) + ".log";
    const std::string package = WindowsPath(PackageOf(step.package).Path());
    int status = 0;
    switch (step.action) {
    case Action::INSTALL:
        status = Msiexec({"/i", package, "/qn"}, log);
        break;
    case Action::INSTALL_WITH_DESKTOP_SHORTCUT:
        status = Msiexec({"/i", package, "/qn", "DESKTOPSHORTCUT=1"}, log);
        break;
    case Action::REMOVE_BY_CODE:
        status = Msiexec({"/x", CodeOf(step.package), "/qn"}, log);
        break;
    case Action::REMOVE_BY_PACKAGE:
        status = Msiexec({"/x", package, "/qn"}, log);
        break;
    case Action::RUN_AS_PUPIL:
    case Action::RUN_AND_END_ABRUPTLY:
        Run(step, step.action == Action::RUN_AS_PUPIL);
        return;
    }
    lastLog = log;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == (step.status & 0xFF))
        << "msiexec ended with wait status " << status << ", not exit code " << step.status << "; its log: " << log
        << "\n" << ReadWholeFile(log + ".out");
}

// ----------------------------------------------------------------------------------------
// The program, started as its shortcut says.

// The Linux program's still picture of a screen (the pointer resting where nothing reacts),
// reached as the Windows program's is: the intro, the menu, the about screen.
struct Reference {
    cShot menu;
    cShot about;
};

// Moves the pointer to rest and waits until the screen shows no caption in its hover look.
bool Rest(cTarvoRun& run, ScreenId screen)
{
    return run.MoveTo(RESTING_X, RESTING_Y)
        && run.WaitUntil(
               [&](const cShot& shot) {
                   if (run.Reader().Identify(shot) != screen) {
                       return false;
                   }
                   for (const Transition& t : ScreenTable()) {
                       if (t.from == screen && run.Reader().Caption(t.caption).LookIn(shot) == cCaption::HOVER) {
                           return false;
                       }
                   }
                   return true;
               },
               std::string("the ") + ScreenName(screen) + " screen at rest");
}

// The Linux program's pictures, with the Media of the zip (whose about picture credits the
// libraries inside tarvo.exe).
void ReadReference(Reference& reference)
{
    cTarvoRun::Options options;
    options.mediaFrom = Stage();
    cTarvoRun run(options);
    ASSERT_NO_FATAL_FAILURE(ExpectTitledWindowOnIntro(run));
    const std::pair<ScreenId, cShot*> screens[] = {{ScreenId::MENU, &reference.menu},
                                                   {ScreenId::ABOUT, &reference.about}};
    for (const auto& [screen, shot] : screens) {
        ASSERT_TRUE(run.Follow(screen) && Rest(run, screen)) << run.Problem();
        *shot = run.Shot();
        const cShot& settled = *shot;
        ASSERT_TRUE(run.HoldsFor([&](const cShot& s) { return s.SameIn(settled, {0, 0, WINDOW_W, WINDOW_H}); },
                                 "a still picture", std::chrono::milliseconds(300)))
            << run.Problem();
        if (screen == ScreenId::ABOUT) {
            ASSERT_TRUE(run.Follow(ScreenId::MENU)) << run.Problem();
        }
    }
    ASSERT_TRUE(run.Follow(ScreenId::EXIT)) << run.Problem();
}

void MsiUnderWine::Run(const Step& step, bool asPupil)
{
    const std::string shortcutPath = StartMenuShortcut(previous);
    ASSERT_NE(shortcutPath, "") << "no Start menu shortcut to start the program from";
    const cShellLink shortcut(Unix(shortcutPath));
    ASSERT_EQ(shortcut.Problem(), "");
    const std::string folder = Unix(shortcut.WorkingFolder());
    const std::vector<std::string> installed = FilesIn(folder);

    Reference reference;
    if (asPupil) {
        ASSERT_NO_FATAL_FAILURE(ReadReference(reference));
        SetWritable(folder, false);
        cChildProcess::Options probe;
        probe.command = AsPupil({OnPath("sh"), "-c", "test -r \"$0\" && ! test -w \"$0\"", folder});
        probe.folder = "/";
        ASSERT_TRUE(RunToEnd(probe, std::chrono::seconds(10))) << "the pupil can still write " << folder;
    }
    // The prefix's processes start anew under the pupil's rights.
    Prefix().Stop();
    cTarvoRun::Options options;
    options.mediaFrom = Stage();
    options.environment = Prefix().Environment();
    options.command = {OnPath(TARVO_WINE), shortcut.Target()};
    if (asPupil) {
        options.command = AsPupil(options.command);
    }
    options.startIn = folder;
    options.loadsSharedSdl = false;
    cTarvoRun run(options);
    ASSERT_NO_FATAL_FAILURE(ExpectTitledWindowOnIntro(run));
    // Wine's loader has become tarvo.exe, in the Unix folder of the shortcut's working folder.
    std::error_code error;
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(run.Process().Pid()) + "/cwd", error), fs::path(folder));
    // While it runs, nothing is put beside it (SDL's start-up glue once put stdout.txt and
    // stderr.txt there for as long as the program ran).
    EXPECT_EQ(Joined(FilesIn(folder)), Joined(installed));

    if (asPupil) {
        const std::pair<ScreenId, const cShot*> screens[] = {{ScreenId::MENU, &reference.menu},
                                                             {ScreenId::ABOUT, &reference.about}};
        for (const auto& [screen, shot] : screens) {
            ASSERT_TRUE(run.Follow(screen) && Rest(run, screen)) << run.Problem();
            const cShot& linuxShot = *shot;
            EXPECT_TRUE(run.WaitUntil([&](const cShot& s) { return s.SameIn(linuxShot, {0, 0, WINDOW_W, WINDOW_H}); },
                                      std::string("the Linux program's picture of the ") + ScreenName(screen)
                                          + " screen"))
                << run.Problem();
            if (screen == ScreenId::ABOUT) {
                ASSERT_TRUE(run.Follow(ScreenId::MENU)) << run.Problem();
            }
        }
        ASSERT_TRUE(run.Follow(ScreenId::EXIT)) << run.Problem();  // "Sluiten"
    } else {
        run.Process().Signal(SIGKILL);
        ASSERT_TRUE(run.WaitForEnd()) << run.Problem();
    }
    EXPECT_TRUE(EndedWith(run.Process(), step.status)) << run.Process().Describe();
    EXPECT_EQ(run.Output() + run.Errors(), "");
    SetWritable(folder, true);
}

// ----------------------------------------------------------------------------------------
// What the prefix holds after a step.

// The keys and values that are new, changed or gone from `was` to `now`, but for Windows
// Installer's list of the folders a product's package was run from (Wine's notes the same
// folder once more each time).
std::vector<std::string> KeyChanges(const std::map<std::string, cWineRegistry::Values>& was,
                                    const std::map<std::string, cWineRegistry::Values>& now)
{
    auto sourceList = [](const std::string& key) { return key.find("\\SourceList") != std::string::npos; };
    std::vector<std::string> changes;
    for (const auto& [key, values] : now) {
        const auto old = was.find(key);
        if (sourceList(key)) {
            continue;
        }
        if (old == was.end()) {
            changes.push_back("new: " + key);
            continue;
        }
        for (const auto& [name, data] : values) {
            const auto oldData = old->second.find(name);
            if (oldData == old->second.end() || oldData->second != data) {
                changes.push_back("changed: " + key + " " + name + "=" + data + " (was "
                                  + (oldData == old->second.end() ? "absent" : oldData->second) + ")");
            }
        }
        for (const auto& [name, data] : old->second) {
            if (values.count(name) == 0) {
                changes.push_back("gone: " + key + " " + name);
            }
        }
    }
    for (const auto& [key, values] : was) {
        if (!sourceList(key) && now.count(key) == 0) {
            changes.push_back("gone: " + key);
        }
    }
    return changes;
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.rfind(start, 0) == 0;
}

// New since the scenario began: the zip's files in the install folder, the shortcuts, and
// Windows Installer's own copy of the package and of its icon; nothing else. Answers the
// shortcuts.
std::vector<std::string> MsiUnderWine::ExpectOnlyTarvosFilesAdded(const cPrefixState& now, bool desktopShortcut)
{
    std::vector<std::string> added;
    const std::vector<std::string> was = before.Paths();
    const std::vector<std::string> is = now.Paths();
    std::set_difference(is.begin(), is.end(), was.begin(), was.end(), std::back_inserter(added));
    std::vector<std::string> shortcuts;
    std::vector<std::string> elsewhere;
    for (const std::string& path : added) {
        if (path == INSTALL_FOLDER || StartsWith(path, INSTALL_FOLDER + "/") || StartsWith(path, INSTALLER_FOLDER)) {
            continue;
        }
        if (path.size() > 10 && path.compare(path.size() - 10, 10, "/Tarvo.lnk") == 0) {
            shortcuts.push_back(path);
        } else {
            elsewhere.push_back(path);
        }
    }
    EXPECT_EQ(Joined(elsewhere), "") << "written outside the install folder and the shortcuts";
    const std::string startMenu = StartMenuShortcut(now);
    // (Wine's Windows Installer puts a machine's Start menu entries into the user's Start
    // menu; the user's desktop leads to the prefix's home folder.)
    std::vector<std::string> expected = {startMenu};
    if (desktopShortcut) {
        expected.push_back("HOME/Tarvo.lnk");
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_NE(startMenu, "") << "no Start menu shortcut";
    EXPECT_EQ(Joined(shortcuts), Joined(expected));

    const std::string folder = Unix(INSTALL_FOLDER);
    EXPECT_EQ(Joined(FilesIn(folder)), Joined(FilesIn(Stage())));
    for (const std::string& file : FilesIn(Stage())) {
        EXPECT_TRUE(Bytes(folder + "/" + file) == Bytes(Stage() + "/" + file)) << file << " differs from the zip's";
    }
    return shortcuts;
}

// One uninstall entry, this package's, with its name, version, publisher and link, and
// removal alone; Windows Installer's record of the product beside it; no other key. Answers
// the entry's icon: the product's icon as Windows Installer keeps it, the package's own.
std::string MsiUnderWine::ExpectOneUninstallEntry(const cPrefixState& now, Package package)
{
    const std::string code = CodeOf(package);
    std::vector<std::string> entries;
    for (const auto& [key, values] : now.tarvoKeys) {
        if (StartsWith(key, UNINSTALL_KEYS)) {
            entries.push_back(key.substr(UNINSTALL_KEYS.size()));
        } else if (!StartsWith(key, INSTALLER_KEYS[0]) && !StartsWith(key, INSTALLER_KEYS[1])) {
            ADD_FAILURE() << "a registry key outside the uninstall entry and Windows Installer's record: " << key;
        }
    }
    EXPECT_EQ(Joined(entries), code);
    const auto entry = now.tarvoKeys.find(UNINSTALL_KEYS + code);
    if (entry != now.tarvoKeys.end()) {
        cWineRegistry::Values values = entry->second;
        EXPECT_EQ(cWineRegistry::Text(values["DisplayName"]), "Tarvo");
        EXPECT_EQ(cWineRegistry::Text(values["DisplayVersion"]), VersionOf(package));
        EXPECT_EQ(cWineRegistry::Text(values["Publisher"]), "Quibrant");
        EXPECT_EQ(cWineRegistry::Text(values["URLInfoAbout"]), PackageOf(package).Property("ARPURLINFOABOUT"));
        EXPECT_EQ(values["NoModify"], "dword:00000001");
        EXPECT_EQ(values["NoRepair"], "dword:00000001");
    }
    const auto product = now.tarvoKeys.find(INSTALLER_KEYS[0] + "Products\\" + PackedGuid(code));
    if (product == now.tarvoKeys.end()) {
        ADD_FAILURE() << "Windows Installer has no record of the product";
        return "";
    }
    const auto productIcon = product->second.find("ProductIcon");
    const std::string icon = productIcon == product->second.end() ? "" : cWineRegistry::Text(productIcon->second);
    EXPECT_TRUE(!icon.empty() && Bytes(Unix(icon)) == PackageOf(package).Stream("Icon.tarvo.ico"))
        << "the product's icon " << icon;
    return icon;
}

void MsiUnderWine::ExpectInstalled(const cPrefixState& now, Package package, bool desktopShortcut)
{
    const std::vector<std::string> shortcuts = ExpectOnlyTarvosFilesAdded(now, desktopShortcut);
    const std::string icon = ExpectOneUninstallEntry(now, package);
    // Each shortcut starts tarvo.exe in the install folder, where its Media is, with that icon.
    for (const std::string& path : shortcuts) {
        const cShellLink shortcut(StartsWith(path, "HOME/") ? Prefix().Home() + path.substr(4) : Unix(path));
        EXPECT_EQ(shortcut.Problem(), "");
        EXPECT_EQ(shortcut.Target(), "C:\\Program Files\\Tarvo\\tarvo.exe") << path;
        EXPECT_EQ(Unix(shortcut.WorkingFolder()), Unix(INSTALL_FOLDER)) << path << ": " << shortcut.WorkingFolder();
        EXPECT_EQ(shortcut.Icon(), icon) << path;
    }
}

void MsiUnderWine::ExpectUnchanged(const cPrefixState& was, const cPrefixState& now)
{
    std::vector<std::string> changed;
    for (const auto& [path, facts] : now.files) {
        const auto old = was.files.find(path);
        if (old == was.files.end()) {
            changed.push_back("new: " + path);
        } else if (!(old->second == facts)) {
            changed.push_back("changed: " + path);
        }
    }
    for (const auto& [path, facts] : was.files) {
        if (now.files.count(path) == 0) {
            changed.push_back("gone: " + path);
        }
    }
    EXPECT_EQ(Joined(changed, "\n"), "");
    EXPECT_EQ(Joined(KeyChanges(was.tarvoKeys, now.tarvoKeys), "\n"), "") << "Tarvo's registry keys changed";
}

void MsiUnderWine::ExpectNothingLeft(const cPrefixState& now)
{
    std::vector<std::string> left;
    const std::vector<std::string> was = before.Paths();
    const std::vector<std::string> is = now.Paths();
    std::set_difference(is.begin(), is.end(), was.begin(), was.end(), std::back_inserter(left));
    // Windows Installer's own folder may stay, empty, as on every Windows.
    left.erase(std::remove(left.begin(), left.end(), INSTALLER_FOLDER), left.end());
    EXPECT_EQ(Joined(left), "") << "files or folders left";
    std::vector<std::string> keys;
    for (const auto& [key, values] : now.tarvoKeys) {
        keys.push_back(key);
    }
    EXPECT_EQ(Joined(keys, "\n"), "") << "registry keys left";
}

TEST_P(MsiUnderWine, EachStepEndsAsItShould)
{
    int number = 0;
    for (const Step& step : GetParam().steps) {
        ++number;
        SCOPED_TRACE("step " + std::to_string(number) + ": " + ActionName(step.action) + " ("
                     + (step.package == Package::CURRENT ? VERSION : VersionBelow(VERSION)) + ")");
        ASSERT_NO_FATAL_FAILURE(Take(step, number));
        const cPrefixState now = ReadState();
        ASSERT_EQ(now.problem, "");
        switch (step.after) {
        case After::INSTALLED:
            ExpectInstalled(now, step.package, false);
            break;
        case After::INSTALLED_WITH_DESKTOP_SHORTCUT:
            ExpectInstalled(now, step.package, true);
            break;
        case After::UNCHANGED:
            ExpectUnchanged(previous, now);
            break;
        case After::REFUSED_AS_DOWNGRADE: {
            ExpectUnchanged(previous, now);
            // Refused because the newer version is there.
            const std::string log = ReadWholeFile(lastLog);
            EXPECT_NE(log.find("WIX_DOWNGRADE_DETECTED = " + CodeOf(Package::CURRENT)), std::string::npos)
                << "the log does not say a newer version was found: " << lastLog;
            break;
        }
        case After::NOTHING_LEFT:
            ExpectNothingLeft(now);
            break;
        }
        if (HasFatalFailure()) {
            return;
        }
        previous = now;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenario, MsiUnderWine, ::testing::ValuesIn(Scenarios()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
