// x11_wakeup.cpp -- quitting on X11 without an error from SDL's last wake-up message
#include "platform/sdl/x11_wakeup.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <atomic>

namespace kubra::sdl {
namespace {

XErrorHandler xlib_handler = nullptr;
std::atomic<bool> closing{false};

int on_error(Display* display, XErrorEvent* error) {
    if (closing && error->error_code == BadWindow && error->request_code == X_SendEvent) {
        return 0;
    }
    return xlib_handler != nullptr ? xlib_handler(display, error) : 0;
}

}  // namespace

void handle_x11_errors() {
    xlib_handler = XSetErrorHandler(on_error);
}

void allow_late_wakeups() {
    closing = true;
}

}  // namespace kubra::sdl
