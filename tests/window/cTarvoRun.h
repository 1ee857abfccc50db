#pragma once
// One run of the real program in a real X window of its own: a working folder with the
// chosen Media, a virtual X server, the program started there (plain or under valgrind),
// and what a user does with it: look at the window, move and press the mouse with
// xdotool, and close the window. Everything is stopped and removed on destruction.
// What the run itself writes (the program's captured output, the logs of the X server,
// xdotool and valgrind) lies outside the program's folder, so that a test sees exactly
// what the program leaves there.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "WindowLayout.h"
#include "cChildProcess.h"
#include "cScreenReader.h"
#include "cShot.h"
#include "cXWindow.h"
#include "cXvfb.h"

enum class MediaKind {
    ALL,        // the font and every picture of the repository's Media
    FONT_ONLY,  // the font alone: every picture missing
    NO_FONT,    // every picture, but no font
};

class cTarvoRun {
public:
    struct Options {
        MediaKind media = MediaKind::ALL;
        bool underValgrind = false;
        // NAME=value pairs added to the program's environment (for instance another
        // LD_LIBRARY_PATH, to run it on another build of SDL).
        std::vector<std::string> environment = {};
        // When given, started instead of the built program (for instance an installed
        // launcher), in `startIn` when that is given; the run's folder still holds the
        // chosen Media, from which the captions are recognised.
        std::vector<std::string> command = {};
        std::string startIn = {};
        // Files copied into the run's folder beside Media before the start (for instance
        // tarvo.exe, which then runs from its own folder as when unpacked).
        std::vector<std::string> copyIn = {};
        // Folders besides the run's own whose files must stay as they were (for instance an
        // installation the program runs in); see LeftBehind().
        std::vector<std::string> watched = {};
        // Whether the program started loads the shared SDL 1.2 library (tarvo.exe does not):
        // then, once its window is up, the library it runs on is checked (ExpectSdlFrom).
        bool loadsSharedSdl = true;
        // For a run that may end before any window comes up (no font: code 4 at once), where
        // /proc/PID/maps is gone before it can be read: the dynamic loader itself notes each
        // library it starts (LD_DEBUG=libs, into files of the run's own, LD_DEBUG_OUTPUT),
        // for LoadedExpectedSdl(). The same binary, environment and library search as any
        // run, nothing changed in the process, and nothing on its standard error or in its
        // folder; a launcher that becomes the program (exec) appends to the same file.
        bool traceLibraries = false;
        // The folder whose Media the run copies and recognises the screens by, when not the
        // repository (the browser tests' Linux side: Media as the browser build packs it).
        std::string mediaFrom = {};
    };

    explicit cTarvoRun(Options options);
    ~cTarvoRun();
    cTarvoRun(const cTarvoRun&) = delete;
    cTarvoRun& operator=(const cTarvoRun&) = delete;

    // Whether the folder, the X server and the process all came up; Problem() says why not.
    bool Started() const { return problem.empty(); }
    // The last thing that went wrong, with what the window showed then.
    const std::string& Problem() const { return problem; }

    // The run's folder: the program's working folder unless `startIn` says otherwise, with Media.
    const std::string& Folder() const { return folder; }
    cXWindow& Window() { return *window; }
    const cScreenReader& Reader() const { return *reader; }
    cChildProcess& Process() { return *program; }
    const cXvfb& Server() const { return *server; }

    // Waits until the program's window is up.
    bool WaitForWindow();
    cShot Shot();
    // Polls shots until the condition holds; false when the program ended or the time ran out.
    bool WaitUntil(const std::function<bool(const cShot&)>& condition, const std::string& what);
    // Polls shots for the whole duration; false as soon as the condition fails.
    bool HoldsFor(const std::function<bool(const cShot&)>& condition, const std::string& what,
                  std::chrono::milliseconds duration);
    bool WaitForScreen(ScreenId screen);

    // Moves the pointer onto the caption and waits until the program shows it in its hover
    // look: the program has then seen the pointer there with the button up.
    bool Hover(const cCaption& caption);
    // Moves the pointer to (x, y) in window pixels and waits until the server has it there.
    bool MoveTo(int x, int y);
    // Moves the pointer to (x, y) and clicks without holding the button (press and release
    // come together, as a touchpad's tap sends them).
    bool Tap(int x, int y);
    // Moves the pointer to (x, y), presses the left button, holds it until the condition
    // holds, and lets it go.
    bool PressUntil(int x, int y, const std::function<bool(const cShot&)>& condition, const std::string& what);
    // Clicks the caption that leads from the current screen to `next` in the screen table
    // and waits until `next` is shown (or, for ScreenId::EXIT, until the program has ended).
    bool Follow(ScreenId next);
    // Clicks the caption (hovering it first) and holds the button until the condition holds.
    bool ClickUntil(const cCaption& caption, const std::function<bool(const cShot&)>& condition,
                    const std::string& what);
    // Clicks the box and waits until it has the wanted look. `sync` is a caption on the same
    // screen that is hovered first, so that the press is a new one for the program.
    bool SetBox(BoxPlace box, BoxLook wanted, CaptionId sync);

    // Sends the window manager's close request and waits until the program has ended.
    bool CloseWindow();
    bool WaitForEnd();
    // With traceLibraries, once the program has ended: whether the dynamic loader started
    // exactly the SDL 1.2 library the run is meant for (ExpectSdlFrom); Problem() says what
    // it started otherwise.
    bool LoadedExpectedSdl();

    // Which SDL 1.2 the running program has loaded (/proc/PID/maps): the library's file, and
    // whether it is the compatibility library, which loads SDL 2 beneath itself (the
    // original never does). An empty file when none or more than one is mapped.
    struct LoadedSdl {
        std::string file;
        bool overSdl2 = false;
    };
    LoadedSdl SdlInUse();

    std::string Output() const;
    std::string Errors() const;
    // valgrind's report, when run under it.
    std::string ValgrindLog() const;
    // The files that appeared in or vanished from the run's folder and the watched folders
    // since just before the start, one a line; empty when they hold what they held then.
    std::string LeftBehind() const;

private:
    bool Fail(const std::string& what, const cShot& shot);
    bool Xdotool(const std::vector<std::string>& arguments);
    std::chrono::milliseconds Limit() const;
    bool RunsOnExpectedSdl();
    bool SdlFilesAreExpected(const std::vector<std::string>& files, const std::string& source);

    Options options;
    std::string root;    // the run's temporary folder: the logs, and `folder` below it
    std::string folder;  // the program's folder with Media
    std::string problem;
    std::unique_ptr<cXvfb> server;
    std::unique_ptr<cChildProcess> program;
    std::unique_ptr<cXWindow> window;
    std::unique_ptr<cScreenReader> reader;
    // Each watched folder (the run's first) with its files just before the start.
    std::vector<std::pair<std::string, std::vector<std::string>>> filesAtStart;
    int shotsSaved = 0;
};

// The folder from which every later run that loads the shared SDL 1.2 library must load it:
// the library that `folder`/libSDL-1.2.so.0 leads to (the folder that LD_LIBRARY_PATH names
// for a run on another build of SDL, or the system's). Not checked until this is called.
void ExpectSdlFrom(const std::string& folder);

// Checks that the run started and shows the intro screen in the titled 500 by 550 window
// (a test failure otherwise; wrap the call in ASSERT_NO_FATAL_FAILURE).
void ExpectTitledWindowOnIntro(cTarvoRun& run);
