#pragma once
// The test's own connection to the X server, to find the program's window and read what a
// user would see of it: its title, its size and its pixels; and to send it the close
// request that a window manager sends when the user closes a window.
#include <string>

#include "cShot.h"

// Xlib itself stays out of this header: its macros clash with the test framework.
struct _XDisplay;

class cXWindow {
public:
    explicit cXWindow(const std::string& display);
    ~cXWindow();
    cXWindow(const cXWindow&) = delete;
    cXWindow& operator=(const cXWindow&) = delete;

    bool Connected() const { return display != nullptr; }

    // Looks for the program's top-level window: the largest viewable child of the root
    // window. True once there is one (the server runs only the program).
    bool Find();
    bool Found() const { return window != 0; }

    // The window's title (WM_NAME); empty when it has none.
    std::string Title();
    // The window's size; false when the window is gone.
    bool Size(int& width, int& height);
    // Where the window's top-left pixel is on the screen.
    bool Origin(int& x, int& y);
    // Pixels of the window; an empty shot when the window is gone.
    cShot Grab();
    // The pointer's position in window pixels.
    bool Pointer(int& x, int& y);

    // Whether the window takes part in the close protocol (WM_DELETE_WINDOW), as a window
    // manager checks before it sends the request.
    bool AcceptsCloseRequest();
    // The WM_DELETE_WINDOW message, as a window manager sends it when the user closes the window.
    bool SendCloseRequest();

    // Takes the window off the screen and puts it back, as minimising and restoring it
    // does: the window's picture is lost in between.
    bool Hide();
    bool Show();

private:
    // Whether the window found is still up; otherwise looks again, since a library may
    // replace the first window it opens by another.
    bool Current();

    _XDisplay* display = nullptr;
    unsigned long window = 0;  // an X window id
    unsigned long hidden = 0;  // the window taken off the screen by Hide
};
