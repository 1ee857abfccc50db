/*
 * Reads and drives one top-level window over a single Xlib connection: title, size, pixels,
 * pointer position, close message, taking it down and putting it back. The queries go through
 * Current, which keeps the remembered window id while that window is viewable and otherwise
 * searches the root's children again with Find. Callers therefore need not call Find first, and
 * the id may change from one call to the next. Show is the exception: it works on the id that Hide
 * set aside. Failures come back as false, an empty string or an empty shot.
 */
#include "cXWindow.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace {

// A window that vanished between two requests (the program ended) would otherwise make
// Xlib end the test process; the failing request itself reports the failure.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

// Scales one colour channel of a pixel to 0..255, whatever its width. With mask 0xF800 the shift
// is 11 and the maximum 31, so a channel value of 31 gives 255 and 15 gives 123.
int ChannelValue(unsigned long pixel, unsigned long mask)
{
    // An empty mask has no lowest set bit, so the loop below would never end on it.
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1UL) == 0) {
        ++shift;
    }
    unsigned long maximum = mask >> shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255UL / maximum);
}

}  // namespace

cXWindow::cXWindow(const std::string& name)
{
    // The handler is one per process, not per connection, so it also covers other Xlib use in the
    // test process.
    XSetErrorHandler(IgnoreError);
    display = XOpenDisplay(name.c_str());
}

cXWindow::~cXWindow()
{
    if (display != nullptr) {
        XCloseDisplay(display);
    }
}

bool cXWindow::Find()
{
    if (display == nullptr) {
        return false;
    }
    Window root = DefaultRootWindow(display);
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Forgetting the old id first makes Found() false when the query fails or no child is
    // viewable.
    window = 0;
    if (XQueryTree(display, root, &rootReturn, &parent, &children, &count) == 0) {
        return false;
    }
    // A library may open a helper window of its own beside the program's, or replace its
    // first window by another one: the largest viewable window is the program's.
    long largest = 0;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        // A child may vanish after the tree was read, and its attributes are then not filled in,
        // so the status is tested first. On equal areas the later child wins, which is the one
        // stacked higher, as the tree is listed from bottom to top.
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable
            && static_cast<long>(attributes.width) * attributes.height >= largest) {
            largest = static_cast<long>(attributes.width) * attributes.height;
            window = children[i];
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return window != 0;
}

bool cXWindow::Current()
{
    XWindowAttributes attributes;
    if (Found() && XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable) {
        return true;
    }
    return Find();
}

std::string cXWindow::Title()
{
    char* name = nullptr;
    if (!Current() || XFetchName(display, window, &name) == 0 || name == nullptr) {
        return "";
    }
    // Copied before XFree, since Xlib allocated the name and the caller must release it.
    std::string title(name);
    XFree(name);
    return title;
}

bool cXWindow::Size(int& width, int& height)
{
    XWindowAttributes attributes;
    if (!Current() || XGetWindowAttributes(display, window, &attributes) == 0) {
        return false;
    }
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool cXWindow::Origin(int& x, int& y)
{
    Window child = 0;
    return Current()
        && XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child) != 0;
}

cShot cXWindow::Grab()
{
    int width = 0;
    int height = 0;
    if (!Size(width, height)) {
        return cShot();
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    // XGetImage gives null when the window was unmapped since Size looked, or lies partly off the
    // screen.
    if (image == nullptr) {
        return cShot();
    }
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned long pixel = XGetPixel(image, x, y);
            // The masks come with the image, so the order and width of the channels follow the
            // server's visual. Pixels are stored row by row from the top left.
            pixels.push_back({ChannelValue(pixel, image->red_mask), ChannelValue(pixel, image->green_mask),
                              ChannelValue(pixel, image->blue_mask)});
        }
    }
    XDestroyImage(image);
    return cShot(width, height, std::move(pixels));
}

bool cXWindow::Pointer(int& x, int& y)
{
    Window rootReturn = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    unsigned int mask = 0;
    return Current()
        && XQueryPointer(display, window, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask) != 0;
}

bool cXWindow::AcceptsCloseRequest()
{
    Atom* protocols = nullptr;
    int count = 0;
    // A window without the WM_PROTOCOLS property counts as not accepting, and there is no list to
    // free.
    if (!Current() || XGetWMProtocols(display, window, &protocols, &count) == 0) {
        return false;
    }
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    bool accepts = false;
    for (int i = 0; i < count; ++i) {
        accepts = accepts || protocols[i] == deleteWindow;
    }
    XFree(protocols);
    return accepts;
}

bool cXWindow::SendCloseRequest()
{
    if (!Current()) {
        return false;
    }
    XEvent message = {};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window. A nonzero
    // status says only that the event could be encoded, not that the program has acted on it.
    Status sent = XSendEvent(display, window, False, NoEventMask, &message);
    XSync(display, False);
    return sent != 0;
}

bool cXWindow::Hide()
{
    if (!Current()) {
        return false;
    }
    // Once unmapped, the window fails Current's check and Find replaces or clears `window`, so the
    // id is kept apart for Show.
    hidden = window;
    XUnmapWindow(display, hidden);
    XSync(display, False);
    return true;
}

bool cXWindow::Show()
{
    // Show needs a Hide before it, and clearing `hidden` below makes a second Show return false.
    if (hidden == 0) {
        return false;
    }
    XMapWindow(display, hidden);
    XSync(display, False);
    hidden = 0;
    return true;
}
