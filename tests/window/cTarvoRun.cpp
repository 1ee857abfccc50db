/*
 * Runs the program on a private X server in a temporary folder, drives it with xdotool and waits
 * for what its window shows. The constructor builds everything in order: folder, file lists,
 * server, program, window connection and screen reader; the first failure stops it and is kept in
 * `problem`. After that WaitForWindow() comes first, since the other steps look at the window it
 * finds. Input steps are tied to visible results through WaitUntil(), which grabs shots until a
 * condition holds, the program ends or the limit passes. Failures go through Fail(), which records
 * the reason and a shot.
 */
#include "cTarvoRun.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

const char* const FONT_NAME = "db_quarz_mix.ttf";
constexpr auto POLL_INTERVAL = std::chrono::milliseconds(10);
// Generous limits: they are only reached when something is wrong. Under valgrind the
// program runs many times slower.
constexpr auto LIMIT = std::chrono::seconds(30);
constexpr auto VALGRIND_LIMIT = std::chrono::seconds(240);
constexpr auto XDOTOOL_LIMIT = std::chrono::seconds(10);
constexpr int VALGRIND_ERROR_EXIT = 97;
const char* const SDL_LIBRARY_NAME = "libSDL-1.2.so";

// The folder ExpectSdlFrom named; empty while nothing is expected.
std::string gExpectedSdlFolder;

std::string MakeFolder()
{
    std::string pattern = (fs::temp_directory_path() / "tarvo-window-XXXXXX").string();
    // mkdtemp replaces the six X characters in the string itself, so `pattern` holds the real name
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        return "";
    }
    return pattern;
}

// Copies the Media of `from` (the repository's when empty) as the run needs it into a new
// folder; empty when that worked.
std::string FillMedia(const std::string& folder, MediaKind media, const std::string& from)
{
    const fs::path source = fs::path(from.empty() ? TARVO_SOURCE_DIR : from) / "Media";
    const fs::path target = fs::path(folder) / "Media";
    std::error_code error;
    fs::create_directories(target, error);
    if (error) {
        return "cannot make " + target.string();
    }
    // Asked for NO_FONT too, so a wrong source folder is reported rather than taken for a run
    // without the font.
    if (!fs::exists(source / FONT_NAME)) {
        return "there is no " + (source / FONT_NAME).string();
    }
    const bool withFont = media != MediaKind::NO_FONT;
    const bool withPictures = media != MediaKind::FONT_ONLY;
    // Only the font and the .png files directly in the source are taken; subfolders and other
    // files stay behind.
    for (const fs::directory_entry& file : fs::directory_iterator(source)) {
        const bool isFont = file.path().filename() == FONT_NAME;
        const bool isPicture = file.path().extension() == ".png";
        if ((isFont && withFont) || (isPicture && withPictures)) {
            fs::copy_file(file.path(), target / file.path().filename(), error);
            if (error) {
                return "cannot copy " + file.path().string();
            }
        }
    }
    return "";
}

std::string CopyInto(const std::string& folder, const std::vector<std::string>& files)
{
    for (const std::string& file : files) {
        std::error_code error;
        // copy_file without options refuses to overwrite, so two files of the same name, or one
        // already in the folder, end in an error.
        fs::copy_file(file, fs::path(folder) / fs::path(file).filename(), error);
        if (error) {
            return "cannot copy " + file + " into " + folder + ": " + error.message();
        }
    }
    return "";
}

// Every file and folder below `folder`, as paths relative to it, sorted.
std::vector<std::string> FilesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    // The error_code forms do not throw, so a folder that is absent gives an empty list and a walk
    // that fails ends early.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        files.push_back(fs::relative(it->path(), folder).string());
    }
    // LeftBehind() uses set_difference on two of these lists, which needs both in the same order.
    std::sort(files.begin(), files.end());
    return files;
}

// The files of the library whose file names start with `name` that the process has mapped.
std::vector<std::string> MappedLibraries(pid_t pid, const std::string& name);

// The files of the SDL 1.2 library that the process has mapped.
std::vector<std::string> MappedSdlLibraries(pid_t pid)
{
    return MappedLibraries(pid, SDL_LIBRARY_NAME);
}

std::vector<std::string> MappedLibraries(pid_t pid, const std::string& libraryName)
{
    std::vector<std::string> found;
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(maps, line)) {
        // address, permissions, offset, device, inode, then the path of a mapped file (which
        // may hold spaces)
        std::istringstream fields(line);
        std::string address, permissions, offset, device, inode, path;
        fields >> address >> permissions >> offset >> device >> inode >> std::ws;
        std::getline(fields, path);
        const std::string name = fs::path(path).filename().string();
        // rfind with position 0 tests for a prefix: "libSDL-1.2.so.0" matches "libSDL-1.2.so",
        // while "libSDL2-2.0.so.0" does not. A library is usually mapped in several pieces, one
        // line each, so a path already found is passed over.
        if (name.rfind(libraryName, 0) == 0 && std::find(found.begin(), found.end(), path) == found.end()) {
            found.push_back(path);
        }
    }
    return found;
}

// The SDL 1.2 library files that the dynamic loader started (its "calling init:" lines) in
// the LD_DEBUG_OUTPUT files `prefix`.PID of every process of the run.
std::vector<std::string> TracedSdlLibraries(const std::string& prefix)
{
    const std::string initLine = "calling init: ";
    std::vector<std::string> found;
    const fs::path base(prefix);
    std::error_code error;
    for (const fs::directory_entry& file : fs::directory_iterator(base.parent_path(), error)) {
        // The loader adds a dot and the process id to the name it is given, so the prefix
        // "ld-debug" covers a file such as "ld-debug.1234".
        if (file.path().filename().string().rfind(base.filename().string() + ".", 0) != 0) {
            continue;
        }
        std::ifstream log(file.path());
        for (std::string line; std::getline(log, line);) {
            const size_t at = line.find(initLine);
            if (at == std::string::npos) {
                continue;
            }
            const fs::path path = line.substr(at + initLine.size());
            std::error_code unresolved;
            // The loader may log a symbolic link, while the expected file is compared by its
            // resolved path. When resolving fails, the logged path is kept, so the library still
            // shows up in the result. The name test below uses the logged path, because the target
            // of a link may be called something else.
            const fs::path resolved = fs::canonical(path, unresolved);
            const std::string name = (unresolved ? path : resolved).string();
            if (path.filename().string().rfind(SDL_LIBRARY_NAME, 0) == 0
                && std::find(found.begin(), found.end(), name) == found.end()) {
                found.push_back(name);
            }
        }
    }
    return found;
}

std::string CurrentTestName()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "window";
    // The names of parameterised tests contain slashes, which would be read as folders in the path
    // of a saved shot.
    for (char& c : name) {
        c = (c == '/' ? '_' : c);
    }
    return name;
}

}  // namespace

// After an early return the later members are still null, so a run with a problem must not be
// driven any further.
cTarvoRun::cTarvoRun(Options chosen) : options(chosen)
{
    root = MakeFolder();
    if (root.empty()) {
        problem = "cannot make a working folder";
        return;
    }
    folder = root + "/tarvo";
    problem = FillMedia(folder, options.media, options.mediaFrom);
    if (problem.empty()) {
        problem = CopyInto(folder, options.copyIn);
    }
    if (!problem.empty()) {
        return;
    }
    // Listed after the copying and before the program starts, so that LeftBehind() reports only
    // what changed from here on.
    filesAtStart.push_back({folder, FilesBelow(folder)});
    for (const std::string& watched : options.watched) {
        filesAtStart.push_back({watched, FilesBelow(watched)});
    }
    server = std::make_unique<cXvfb>(root + "/xvfb.log");
    if (!server->Running()) {
        problem = "the X server did not start: " + ReadWholeFile(root + "/xvfb.log");
        return;
    }
    cChildProcess::Options run;
    if (options.underValgrind) {
        // Valgrind exits with 97 when it counts errors, among them the definite and indirect leaks
        // chosen here, and otherwise passes on the program's own exit status. This branch goes
        // first, so options.command has no effect under valgrind.
        run.command = {"/usr/bin/valgrind", "--tool=memcheck", "--leak-check=full",
                       "--show-leak-kinds=definite,indirect", "--errors-for-leak-kinds=definite,indirect",
                       "--error-exitcode=" + std::to_string(VALGRIND_ERROR_EXIT), "--num-callers=40",
                       std::string("--suppressions=") + TARVO_VALGRIND_SUPPRESSIONS,
                       "--log-file=" + root + "/valgrind.log", TARVO_BINARY};
    } else if (!options.command.empty()) {
        run.command = options.command;
    } else {
        run.command = {TARVO_BINARY};
    }
    run.folder = options.startIn.empty() ? folder : options.startIn;
    std::vector<std::string> added = {"DISPLAY=" + server->Display()};
    // Inherited values of these must not reach the program: another display or SDL video driver
    // would put its window out of the test's sight.
    std::vector<std::string> dropped = {"DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"};
    for (const std::string& pair : options.environment) {
        added.push_back(pair);
        // Cut at the first '=', so "NAME=a=b" drops the inherited NAME and adds the whole pair.
        dropped.push_back(pair.substr(0, pair.find('=')));
    }
    if (options.traceLibraries && options.loadsSharedSdl) {  // (Wine's own loader is not the question)
        added.push_back("LD_DEBUG=libs");
        added.push_back("LD_DEBUG_OUTPUT=" + root + "/ld-debug");
        dropped.push_back("LD_DEBUG");
        dropped.push_back("LD_DEBUG_OUTPUT");
    }
    run.environment = EnvironmentWith(dropped, added);
    run.outPath = root + "/stdout.txt";
    run.errPath = root + "/stderr.txt";
    program = std::make_unique<cChildProcess>(run);
    if (!program->Started()) {
        problem = "cannot start the program";
        return;
    }
    window = std::make_unique<cXWindow>(server->Display());
    if (!window->Connected()) {
        problem = "cannot connect to the X server " + server->Display();
        return;
    }
    // The reader uses the run's own copy of the media. With FONT_ONLY it therefore lacks the same
    // pictures as the program and expects the screens without them.
    reader = std::make_unique<cScreenReader>(folder);
    // Without a font no caption can be rendered, so for NO_FONT that is the expected state and not
    // a problem.
    if (options.media != MediaKind::NO_FONT && !reader->Ready()) {
        problem = "the captions cannot be rendered in the font of " + folder + "/Media";
    }
}

cTarvoRun::~cTarvoRun()
{
    // The program goes before the server it draws on, and so does the test's own connection. The
    // folder goes last, as it holds the logs and the program's working folder.
    program.reset();  // ends the program if it still runs
    window.reset();
    server.reset();
    if (!root.empty()) {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
}

std::chrono::milliseconds cTarvoRun::Limit() const
{
    return options.underValgrind ? VALGRIND_LIMIT : LIMIT;
}

// The result is false in all cases, so that callers can return it directly. `program` must exist,
// while the reader may be missing. A later call replaces the text of an earlier one, so an outer
// step's message is the one that remains.
bool cTarvoRun::Fail(const std::string& what, const cShot& shot)
{
    problem = what + "; the window shows " + (reader ? reader->Describe(shot) : "nothing")
        + "; the program: " + program->Describe();
    if (!shot.Empty()) {
        std::error_code ignored;
        fs::create_directories(TARVO_SHOT_DIR, ignored);
        // The counter keeps several failures within one run from overwriting each other's shots.
        const std::string path = std::string(TARVO_SHOT_DIR) + "/" + CurrentTestName() + "-"
            + std::to_string(++shotsSaved) + ".ppm";
        if (shot.SavePpm(path)) {
            problem += "; shot saved as " + path;
        }
    }
    return false;
}

bool cTarvoRun::WaitForWindow()
{
    const auto deadline = std::chrono::steady_clock::now() + Limit();
    while (!window->Find()) {
        // A program that has ended will open no window, so waiting out the limit would only cost
        // time.
        if (program->HasEnded() || std::chrono::steady_clock::now() > deadline) {
            return Fail("no window came up", cShot());
        }
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    return RunsOnExpectedSdl();
}

// With its window up the program has long loaded its libraries (a launcher has become the
// program by then).
bool cTarvoRun::RunsOnExpectedSdl()
{
    return SdlFilesAreExpected(MappedSdlLibraries(program->Pid()), "/proc/PID/maps");
}

cTarvoRun::LoadedSdl cTarvoRun::SdlInUse()
{
    LoadedSdl loaded;
    const std::vector<std::string> files = MappedSdlLibraries(program->Pid());
    // The file stays empty both when no SDL 1.2 library is mapped and when there are several, as
    // no single one could be named.
    if (files.size() == 1) {
        loaded.file = files.front();
    }
    loaded.overSdl2 = !MappedLibraries(program->Pid(), "libSDL2-2.0.so").empty();
    return loaded;
}

bool cTarvoRun::LoadedExpectedSdl()
{
    if (!options.traceLibraries) {
        return Fail("LoadedExpectedSdl needs a run with traceLibraries", cShot());
    }
    // While the program runs, its trace may still grow, so a verdict before the end could miss a
    // library loaded later.
    if (!program->HasEnded()) {
        return Fail("LoadedExpectedSdl before the program has ended", cShot());
    }
    return SdlFilesAreExpected(TracedSdlLibraries(root + "/ld-debug"), "the dynamic loader's LD_DEBUG trace");
}

bool cTarvoRun::SdlFilesAreExpected(const std::vector<std::string>& files, const std::string& source)
{
    // A run that loads no shared SDL, or a test session that named no folder, has nothing to
    // compare and passes.
    if (!options.loadsSharedSdl || gExpectedSdlFolder.empty()) {
        return true;
    }
    const fs::path named = fs::path(gExpectedSdlFolder) / (std::string(SDL_LIBRARY_NAME) + ".0");
    std::error_code error;
    // The ".0" name is often a link to a file with a longer version number. The paths in `files`
    // are those of real files, so the link has to be resolved before comparing.
    const fs::path expected = fs::canonical(named, error);
    if (error) {
        return Fail("there is no " + named.string() + " to compare with", cShot());
    }
    // Exactly one file may be in use: the right library together with a second copy fails as well.
    if (files.size() != 1 || files.front() != expected.string()) {
        std::string seen = files.empty() ? " no SDL 1.2 library at all" : "";
        for (const std::string& path : files) {
            seen += " " + path;
        }
        return Fail("the program has loaded" + seen + " instead of " + expected.string() + " (" + named.string()
                        + "), says " + source,
                    cShot());
    }
    return true;
}

cShot cTarvoRun::Shot()
{
    return window->Grab();
}

bool cTarvoRun::WaitUntil(const std::function<bool(const cShot&)>& condition, const std::string& what)
{
    const auto deadline = std::chrono::steady_clock::now() + Limit();
    cShot shot;
    for (;;) {
        // Asked before each grab, so a crash is reported at once and with the last shot taken
        // while the program ran.
        if (program->HasEnded()) {
            return Fail("the program ended while waiting for " + what, shot);
        }
        shot = Shot();
        // An empty shot is never passed to the condition. The time is checked only after this, so
        // even a slow grab gets one full try.
        if (!shot.Empty() && condition(shot)) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return Fail("timed out waiting for " + what, shot);
        }
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
}

bool cTarvoRun::HoldsFor(const std::function<bool(const cShot&)>& condition, const std::string& what,
                         std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    // This takes samples, at least 10 ms apart, so a change that comes and goes between two shots
    // is not noticed. A duration of 0 passes without any shot.
    while (std::chrono::steady_clock::now() < end) {
        const cShot shot = Shot();
        if (program->HasEnded() || shot.Empty() || !condition(shot)) {
            return Fail(what + " stopped holding", shot);
        }
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    return true;
}

bool cTarvoRun::WaitForScreen(ScreenId screen)
{
    return WaitUntil([&](const cShot& shot) { return reader->Identify(shot) == screen; },
                     std::string("the ") + ScreenName(screen) + " screen");
}

// `arguments` must not be empty, since its first entry names the action in the failure message.
// The call returns once xdotool has ended, which does not mean that the program has handled the
// input.
bool cTarvoRun::Xdotool(const std::vector<std::string>& arguments)
{
    cChildProcess::Options run;
    run.command = {"/usr/bin/xdotool"};
    run.command.insert(run.command.end(), arguments.begin(), arguments.end());
    run.folder = root;
    run.environment = EnvironmentWith({"DISPLAY"}, {"DISPLAY=" + server->Display()});
    run.errPath = root + "/xdotool.log";
    if (!RunToEnd(run, XDOTOOL_LIMIT)) {
        return Fail("xdotool " + arguments.front() + " failed: " + ReadWholeFile(run.errPath), Shot());
    }
    return true;
}

bool cTarvoRun::MoveTo(int x, int y)
{
    // xdotool moves in screen coordinates, while callers give window coordinates. With the
    // window's origin at (100, 50), the point (15, 20) becomes (115, 70).
    int originX = 0;
    int originY = 0;
    if (!window->Origin(originX, originY)
        || !Xdotool({"mousemove", std::to_string(originX + x), std::to_string(originY + y)})) {
        return Fail("cannot move the pointer", Shot());
    }
    // The move is done once the server reports the pointer there.
    const auto deadline = std::chrono::steady_clock::now() + Limit();
    int atX = -1;
    int atY = -1;
    while (!window->Pointer(atX, atY) || atX != x || atY != y) {
        if (std::chrono::steady_clock::now() > deadline) {
            return Fail("the pointer did not arrive at (" + std::to_string(x) + ", " + std::to_string(y) + ")",
                        Shot());
        }
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    return true;
}

bool cTarvoRun::Hover(const cCaption& caption)
{
    // The pointer's arrival only shows that the server knows the new place. The hover look shows
    // that the program has handled the move, which later presses build on.
    return MoveTo(caption.ClickX(), caption.ClickY())
        && WaitUntil([&](const cShot& shot) { return caption.LookIn(shot) == cCaption::HOVER; },
                     "the hover look of \"" + caption.Text() + "\"");
}

bool cTarvoRun::PressUntil(int x, int y, const std::function<bool(const cShot&)>& condition, const std::string& what)
{
    if (!MoveTo(x, y) || !Xdotool({"mousedown", "1"})) {
        return false;
    }
    // The button stays down until the condition holds, so a program that looks at the button state
    // once a frame cannot miss the press, however slow it is.
    const bool reached = WaitUntil(condition, what);
    // Released even when the condition was not reached, or the button would stay down for the
    // steps that follow.
    const bool released = Xdotool({"mouseup", "1"});
    return reached && released;
}

bool cTarvoRun::Follow(ScreenId next)
{
    cShot shot;
    if (!WaitUntil(
            [&](const cShot& seen) {
                // The shot that passed is kept, so that the screen and its drawn captions are
                // judged from the same picture.
                shot = seen;
                return reader->Identify(seen) != ScreenId::NONE;
            },
            "a known screen")) {
        return false;
    }
    const ScreenId from = reader->Identify(shot);
    const Transition* row = nullptr;
    const cCaption* sync = nullptr;
    // One pass finds both the row that leads to `next` and, as a stand-by, the first other caption
    // of this screen that is really drawn.
    for (const Transition& t : ScreenTable()) {
        if (t.from == from && t.to == next) {
            row = &t;
        } else if (t.from == from && sync == nullptr && reader->Caption(t.caption).ShownIn(shot)) {
            sync = &reader->Caption(t.caption);
        }
    }
    if (row == nullptr) {
        return Fail(std::string("no caption leads to the ") + ScreenName(next) + " screen", shot);
    }
    const cCaption& caption = reader->Caption(row->caption);
    // A caption that the screen does not draw still reacts: hover another one to make sure
    // the program has seen the button up before the press.
    const bool drawn = caption.ShownIn(shot);
    if (!drawn && sync == nullptr) {
        return Fail("\"" + caption.Text() + "\" is not drawn and nothing else to hover", shot);
    }
    // An undrawn caption has no hover look to wait for, so the drawn one takes its place; the
    // press below still goes to the wanted caption.
    if (!Hover(drawn ? caption : *sync)) {
        return false;
    }
    // PressUntil() does not fit here, because WaitUntil() treats the end of the program as a
    // failure and here it is the goal.
    if (next == ScreenId::EXIT) {
        if (!MoveTo(caption.ClickX(), caption.ClickY()) || !Xdotool({"mousedown", "1"})) {
            return false;
        }
        const bool ended = WaitForEnd();
        // The release comes first in the expression, so that it is sent even when the program did
        // not end. The X server is still up to take it.
        return Xdotool({"mouseup", "1"}) && ended;
    }
    return PressUntil(caption.ClickX(), caption.ClickY(),
                      [&](const cShot& s) { return reader->Identify(s) == next; },
                      std::string("the ") + ScreenName(next) + " screen after pressing \"" + caption.Text() + "\"");
}

bool cTarvoRun::ClickUntil(const cCaption& caption, const std::function<bool(const cShot&)>& condition,
                           const std::string& what)
{
    return Hover(caption) && PressUntil(caption.ClickX(), caption.ClickY(), condition, what);
}

// Nothing is waited for after the click, so the caller has to check the effect.
bool cTarvoRun::Tap(int x, int y)
{
    return MoveTo(x, y) && Xdotool({"click", "1"});
}

bool cTarvoRun::SetBox(BoxPlace box, BoxLook wanted, CaptionId sync)
{
    // A press toggles the box, so one that already has the wanted look must be left alone.
    if (cScreenReader::BoxAt(Shot(), box) == wanted) {
        return true;
    }
    // Hovering the caption first makes sure the program has taken in the earlier release. The
    // press then goes to the middle of the 20-pixel box, 10 pixels from its corner.
    return Hover(reader->Caption(sync))
        && PressUntil(box.x + 10, box.y + 10,
                      [&](const cShot& shot) { return cScreenReader::BoxAt(shot, box) == wanted; },
                      "the box at (" + std::to_string(box.x) + ", " + std::to_string(box.y) + ") to toggle");
}

bool cTarvoRun::CloseWindow()
{
    // A window outside the protocol would not be expected to act on the request, so this gives a
    // clear message instead of a long wait.
    if (!window->AcceptsCloseRequest()) {
        return Fail("the window does not take part in the close protocol", Shot());
    }
    if (!window->SendCloseRequest()) {
        return Fail("cannot send the close request", Shot());
    }
    return WaitForEnd();
}

// Only the end itself is judged here; how the program ended is left to the caller.
bool cTarvoRun::WaitForEnd()
{
    if (!program->WaitForEnd(Limit())) {
        return Fail("the program did not end", Shot());
    }
    return true;
}

std::string cTarvoRun::Output() const
{
    return ReadWholeFile(root + "/stdout.txt");
}

std::string cTarvoRun::Errors() const
{
    return ReadWholeFile(root + "/stderr.txt");
}

std::string cTarvoRun::ValgrindLog() const
{
    return ReadWholeFile(root + "/valgrind.log");
}

std::string cTarvoRun::LeftBehind() const
{
    std::string changes;
    for (const auto& [watched, files] : filesAtStart) {
        // Names are compared, not contents, so a file that was there at the start and has been
        // rewritten is not listed. An empty result means that no name was added or removed.
        const std::vector<std::string> now = FilesBelow(watched);
        std::vector<std::string> added;
        std::vector<std::string> gone;
        std::set_difference(now.begin(), now.end(), files.begin(), files.end(), std::back_inserter(added));
        std::set_difference(files.begin(), files.end(), now.begin(), now.end(), std::back_inserter(gone));
        for (const std::string& file : added) {
            const std::string path = watched + "/" + file;
            // The first 200 characters of a new file go into the message, which helps to tell
            // where it came from.
            changes += "new: " + path + " (" + ReadWholeFile(path).substr(0, 200) + ")\n";
        }
        for (const std::string& file : gone) {
            changes += "gone: " + watched + "/" + file + "\n";
        }
    }
    return changes;
}

// The folder applies to all runs in the process and is read at the time of each check. An empty
// string switches the comparison off.
void ExpectSdlFrom(const std::string& folder)
{
    gExpectedSdlFolder = folder;
}

void ExpectTitledWindowOnIntro(cTarvoRun& run)
{
    // A failed ASSERT leaves only this function, so a caller that goes on with the run has to
    // check for a fatal failure itself.
    ASSERT_TRUE(run.Started()) << run.Problem();
    ASSERT_TRUE(run.WaitForWindow()) << run.Problem();
    // The window is mapped before the program gives it its title; by its first frame it has it.
    ASSERT_TRUE(run.WaitForScreen(ScreenId::INTRO)) << run.Problem();
    int width = 0;
    int height = 0;
    ASSERT_TRUE(run.Window().Size(width, height));
    EXPECT_EQ(width, WINDOW_W);
    EXPECT_EQ(height, WINDOW_H);
    EXPECT_EQ(run.Window().Title(), WINDOW_TITLE);
}
