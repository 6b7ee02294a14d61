// close_request.cpp -- the close request of a window manager, sent with Xlib
//
// No window manager runs on the tests' X server, and xdotool has no command for this
// message (its windowclose destroys the window under the game), so the test sends it.
#include "close_request.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>
#include <stdexcept>

namespace kubra::test {

void send_close_request(const std::string& display, unsigned long window) {
    const std::unique_ptr<Display, int (*)(Display*)> x(XOpenDisplay(display.c_str()),
                                                        XCloseDisplay);
    if (!x) {
        throw std::runtime_error("cannot open display " + display);
    }
    const Atom protocols = XInternAtom(x.get(), "WM_PROTOCOLS", False);
    const Atom delete_window = XInternAtom(x.get(), "WM_DELETE_WINDOW", False);

    // A window manager sends the message only to a window that asks for it.
    Atom* listed = nullptr;
    int count = 0;
    bool asks = false;
    if (XGetWMProtocols(x.get(), window, &listed, &count) != 0) {
        for (int i = 0; i < count; ++i) {
            asks = asks || listed[i] == delete_window;
        }
        XFree(listed);
    }
    if (!asks) {
        throw std::runtime_error("the window does not list WM_DELETE_WINDOW in WM_PROTOCOLS");
    }

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(delete_window);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x.get(), window, False, NoEventMask, &event);
    XSync(x.get(), False);
}

}  // namespace kubra::test
