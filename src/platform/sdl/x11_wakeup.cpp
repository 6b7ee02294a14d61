// x11_wakeup.cpp -- the machine's sleep on X11: the window's connection, the controllers'
// device files and the deadline in one wait
#include "platform/sdl/x11_wakeup.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>
#include <string_view>
#include <vector>

namespace kubra::sdl {

std::optional<X11Wakeup> X11Wakeup::of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    return X11Wakeup(info.info.x11.display);
}

bool X11Wakeup::sleep(platform::Micros left, std::span<const int> devices) const {
    // What was just drawn goes out before the sleep. Xlib may have read events in while it
    // waited for a reply from the server: they are no longer on the connection.
    XFlush(display_);
    if (XEventsQueued(display_, QueuedAlready) > 0 ||
        SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) {
        return false;
    }
    std::vector<pollfd> files{{ConnectionNumber(display_), POLLIN, 0}};
    for (const int device : devices) {
        files.push_back({device, POLLIN, 0});
    }
    const timespec timeout{static_cast<std::time_t>(left / 1'000'000),
                           static_cast<long>(left % 1'000'000 * 1000)};
    if (ppoll(files.data(), files.size(), &timeout, nullptr) <= 0) {
        return false;
    }
    return std::any_of(files.begin() + 1, files.end(),
                       [](const pollfd& file) { return file.revents != 0; });
}

bool X11Wakeup::events_waiting() const {
    if (XEventsQueued(display_, QueuedAlready) > 0 ||
        SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) {
        return true;
    }
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    return poll(&connection, 1, 0) > 0;
}

int open_controller_device(const char* path) {
    if (!std::string_view(path).starts_with("/dev/input/event")) {
        return -1;
    }
    return open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

bool drain_controller_device(int device) {
    std::array<char, 4096> said;
    for (;;) {
        const ssize_t got = read(device, said.data(), said.size());
        if (got > 0) {
            continue;
        }
        return got < 0 && (errno == EAGAIN || errno == EINTR);
    }
}

void close_controller_device(int device) {
    if (device >= 0) {
        close(device);
    }
}

}  // namespace kubra::sdl
