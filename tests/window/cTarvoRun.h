#pragma once
// One run of the real program in a real X window of its own: a working folder with the
// chosen Media, a virtual X server, the program started there (plain or under valgrind),
// and what a user does with it: look at the window, move and press the mouse with
// xdotool, and close the window. Everything is stopped and removed on destruction.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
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
    NOTHING,    // an empty Media folder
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
    };

    explicit cTarvoRun(Options options);
    ~cTarvoRun();
    cTarvoRun(const cTarvoRun&) = delete;
    cTarvoRun& operator=(const cTarvoRun&) = delete;

    // Whether the folder, the X server and the process all came up; Problem() says why not.
    bool Started() const { return problem.empty(); }
    // The last thing that went wrong, with what the window showed then.
    const std::string& Problem() const { return problem; }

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

    std::string Output() const;
    std::string Errors() const;
    // valgrind's report, when run under it.
    std::string ValgrindLog() const;

private:
    bool Fail(const std::string& what, const cShot& shot);
    bool Xdotool(const std::vector<std::string>& arguments);
    std::chrono::milliseconds Limit() const;

    Options options;
    std::string folder;
    std::string problem;
    std::unique_ptr<cXvfb> server;
    std::unique_ptr<cChildProcess> program;
    std::unique_ptr<cXWindow> window;
    std::unique_ptr<cScreenReader> reader;
    int shotsSaved = 0;
};

// Checks that the run started and shows the intro screen in the titled 500 by 550 window
// (a test failure otherwise; wrap the call in ASSERT_NO_FATAL_FAILURE).
void ExpectTitledWindowOnIntro(cTarvoRun& run);
