// startup_probe.cpp -- times a program from its start to its window and its first picture
//
//   kubra-startup-probe PROGRAM [ARGUMENTS...]
//
// Starts the program and watches the display (DISPLAY) for the top-level window named
// "Kubra" to be mapped, then reads the window's middle column of pixels back from the X
// server every 0.2 ms until one is not black: the game's first picture, the title menu.
// Prints "mapped_ms=M picture_ms=P", both from just before the program was started, ends
// the program as closing its window does (SIGTERM) and exits 0; exits 1 on a timeout.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto time_limit = std::chrono::seconds(10);

double millis_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool named_kubra(Display* display, Window window) {
    char* name = nullptr;
    const bool kubra = XFetchName(display, window, &name) != 0 && name != nullptr &&
                       std::strcmp(name, "Kubra") == 0;
    if (name != nullptr) {
        XFree(name);
    }
    return kubra;
}

// The game's window as soon as it is mapped, or nothing when the time is up.
std::optional<Window> wait_for_map(Display* display, Clock::time_point start) {
    while (Clock::now() - start < time_limit) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && named_kubra(display, event.xmap.window)) {
                return event.xmap.window;
            }
        }
        const int fd = ConnectionNumber(display);
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval timeout{0, 10000};
        select(fd + 1, &readable, nullptr, nullptr, &timeout);
    }
    return std::nullopt;
}

bool shows_a_picture(Display* display, Window window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.height < 1) {
        return false;
    }
    XImage* column = XGetImage(display, window, attributes.width / 2, 0, 1,
                               static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (column == nullptr) {
        return false;
    }
    bool lit = false;
    for (int y = 0; y < attributes.height && !lit; ++y) {
        lit = (XGetPixel(column, 0, y) & 0xFFFFFFu) != 0;
    }
    XDestroyImage(column);
    return lit;
}

// A window read before it can be drawn in only reports an error; the next poll tries again.
int ignore_errors(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kubra-startup-probe PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "kubra-startup-probe: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror("kubra-startup-probe: cannot start the program");
        _exit(127);
    }

    int status = 1;
    if (const std::optional<Window> window = wait_for_map(display, start)) {
        const double mapped = millis_since(start);
        while (Clock::now() - start < time_limit) {
            if (shows_a_picture(display, *window)) {
                std::printf("mapped_ms=%.1f picture_ms=%.1f\n", mapped, millis_since(start));
                status = 0;
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    if (status != 0) {
        std::fprintf(stderr, "kubra-startup-probe: no picture within %lld s\n",
                     static_cast<long long>(time_limit.count()));
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    return status;
}
