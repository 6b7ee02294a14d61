// window_frame.cpp -- where a window manager keeps a window: its frame, read back with Xlib
#include "window_frame.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>
#include <stdexcept>

namespace kubra::test {
namespace {

using Connection = std::unique_ptr<Display, int (*)(Display*)>;

Connection open_display(const std::string& display) {
    Connection x(XOpenDisplay(display.c_str()), XCloseDisplay);
    if (!x) {
        throw std::runtime_error("cannot open display " + display);
    }
    return x;
}

XWindowAttributes attributes(Display* x, Window window) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(x, window, &a) == 0) {
        throw std::runtime_error("the window is gone");
    }
    return a;
}

// The window's ancestor that is a child of the root: the frame a window manager gave it.
Window top_level(Display* x, Window window) {
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(x, window, &root, &parent, &children, &count) == 0) {
            throw std::runtime_error("the window is gone");
        }
        XFree(children);
        if (parent == root || parent == 0) {
            return window;
        }
        window = parent;
    }
}

}  // namespace

FramePlace frame_place(const std::string& display, unsigned long window) {
    const Connection x = open_display(display);
    const XWindowAttributes inner = attributes(x.get(), window);
    const XWindowAttributes outer = attributes(x.get(), top_level(x.get(), window));
    return {outer.x, outer.y, outer.width, outer.height, inner.width, inner.height};
}

bool window_manager_ready(const std::string& display) {
    const Connection x = open_display(display);
    const Atom check = XInternAtom(x.get(), "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool read =
        XGetWindowProperty(x.get(), DefaultRootWindow(x.get()), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success;
    XFree(data);
    return read && type == XA_WINDOW && count == 1;
}

}  // namespace kubra::test
