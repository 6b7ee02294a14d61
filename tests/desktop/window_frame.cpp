// window_frame.cpp -- where a window manager keeps a window: its frame, read back with Xlib
#include "window_frame.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <chrono>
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

// The check property alone is not enough: openbox sets it early in its start, and a window
// mapped before the rest of the start is over (the font cache of a new machine built then)
// is never mapped at all. A window of the test's own that the manager maps shows it manages.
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
    if (!read || type != XA_WINDOW || count != 1) {
        return false;
    }
    const Window probe =
        XCreateSimpleWindow(x.get(), DefaultRootWindow(x.get()), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(x.get(), probe, StructureNotifyMask);
    XMapWindow(x.get(), probe);
    XFlush(x.get());
    bool mapped = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (!mapped && std::chrono::steady_clock::now() < deadline) {
        XEvent event;
        if (XCheckTypedWindowEvent(x.get(), probe, MapNotify, &event)) {
            mapped = true;
        } else {
            pollfd readable{ConnectionNumber(x.get()), POLLIN, 0};
            poll(&readable, 1, 10);
        }
    }
    XDestroyWindow(x.get(), probe);
    XSync(x.get(), False);
    return mapped;
}

}  // namespace kubra::test
