// x11_wakeup.cpp -- the machine's sleep on X11: the window's connection and the deadline in one
// wait
#include "platform/sdl/x11_wakeup.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <ctime>

namespace kubra::sdl {

std::optional<X11Wakeup> X11Wakeup::of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    return X11Wakeup(info.info.x11.display);
}

void X11Wakeup::sleep(platform::Micros left) const {
    // The picture just drawn goes out before the sleep. Xlib may have read events in while it
    // waited for the server (a picture waits for one): they are no longer on the connection.
    XFlush(display_);
    if (XEventsQueued(display_, QueuedAlready) > 0 ||
        SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) {
        return;
    }
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    const timespec timeout{static_cast<std::time_t>(left / 1'000'000),
                           static_cast<long>(left % 1'000'000 * 1000)};
    ppoll(&connection, 1, &timeout, nullptr);
}

}  // namespace kubra::sdl
