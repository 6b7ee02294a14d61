// tone_arrival.cpp -- how soon the tone of a key reaches the sound server, seen on its sink
//
//   stdbuf -o0 pw-record --target SINK -P '{ stream.capture.sink = true }' --rate 48000
//       --channels 1 --format s16 --latency 256 - | kubra-tone-arrival WINDOW KEY
//
// Reads what the server mixes into the sink (its monitor: 16-bit samples, raw) from standard
// input, as the capture hands it over at every cycle of the server's graph. Once it has come
// in silent for half a second, sends KEY (an X key name, such as Right) to WINDOW on DISPLAY,
// pressed and released, and prints the milliseconds from just before the press to the first
// read that holds a sample other than 0: the end of the cycle in which the server took the
// tone's first samples. Exits 1 if the sink is not silent before the key or no sound comes
// within two seconds of it.
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto silent_before = std::chrono::milliseconds(500);
constexpr auto time_limit = std::chrono::seconds(2);

// Waits for the next bytes of the capture, at most until `deadline`; false at its end or
// when the time is up.
template <std::size_t size>
bool read_some(std::array<unsigned char, size>& bytes, std::size_t& count,
               Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (left.count() <= 0 || poll(&in, 1, static_cast<int>(left.count())) != 1) {
        return false;
    }
    const ssize_t got = read(STDIN_FILENO, bytes.data(), bytes.size());
    count = got > 0 ? static_cast<std::size_t>(got) : 0;
    return got > 0;
}

// A sample other than 0 has a byte other than 0, however the reads split the samples.
template <std::size_t size>
bool sound_in(const std::array<unsigned char, size>& bytes, std::size_t count) {
    return std::any_of(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count),
                       [](unsigned char b) { return b != 0; });
}

void send_key(Display* display, Window window, KeyCode code) {
    XKeyEvent key{};
    key.display = display;
    key.window = window;
    key.root = DefaultRootWindow(display);
    key.time = CurrentTime;
    key.x = key.y = key.x_root = key.y_root = 1;
    key.same_screen = True;
    key.keycode = code;
    key.type = KeyPress;
    XSendEvent(display, window, True, KeyPressMask, reinterpret_cast<XEvent*>(&key));
    key.type = KeyRelease;
    XSendEvent(display, window, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&key));
    XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kubra-tone-arrival WINDOW KEY < sink-monitor-samples\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "kubra-tone-arrival: cannot open the display\n");
        return 1;
    }
    const auto window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(argv[2]));
    if (code == 0) {
        std::fprintf(stderr, "kubra-tone-arrival: no key %s\n", argv[2]);
        return 2;
    }

    std::array<unsigned char, 65536> bytes{};
    std::size_t count = 0;
    Clock::time_point silent_since{};
    for (;;) {
        if (!read_some(bytes, count, Clock::now() + time_limit)) {
            std::fprintf(stderr, "kubra-tone-arrival: the capture gave nothing\n");
            return 1;
        }
        if (sound_in(bytes, count)) {
            std::fprintf(stderr, "kubra-tone-arrival: the sink was not silent before the key\n");
            return 1;
        }
        const Clock::time_point now = Clock::now();
        if (silent_since == Clock::time_point{}) {
            silent_since = now;
        } else if (now - silent_since >= silent_before) {
            break;
        }
    }
    const Clock::time_point pressed = Clock::now();
    send_key(display, window, code);
    while (read_some(bytes, count, pressed + time_limit)) {
        if (sound_in(bytes, count)) {
            const std::chrono::duration<double, std::milli> after = Clock::now() - pressed;
            std::printf("%.2f\n", after.count());
            return 0;
        }
    }
    std::fprintf(stderr, "kubra-tone-arrival: no sound within %lld s of the key\n",
                 static_cast<long long>(time_limit.count()));
    return 1;
}
