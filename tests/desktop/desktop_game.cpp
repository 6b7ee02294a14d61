// desktop_game.cpp -- an X server of the test's own, the game on it, and its window
#include "desktop_game.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <gtest/gtest.h>

#include "close_request.h"
#include "support/files.h"
#include "window_property.h"

namespace kubra::test {
namespace {

using Clock = std::chrono::steady_clock;

// The form Xvfb's -screen option takes: a depth of 24 gives "1280x1024x24".
std::string screen(int depth) {
    return std::to_string(desktop_width) + "x" + std::to_string(desktop_height) + "x" +
           std::to_string(depth);
}

// Applies separately to the X server, the window manager and the game's window, so a slow start
// can take longer than this in total.
constexpr milliseconds start_limit{10000};
constexpr milliseconds command_limit{5000};

// Runs before any process is started, so a missing tool is named at once and does not show up
// later as a timeout. openbox is asked for only by the tests that use it.
void need_tools(bool window_manager) {
    if (window_manager && !on_path("openbox")) {
        throw std::runtime_error("this test needs openbox: run scripts/install-deps test");
    }
    // Gathers the missing names, each after a space, so that one run reports them together.
    std::string missing;
    for (const char* tool : {"Xvfb", "xdotool", "import"}) {
        if (!on_path(tool)) {
            missing += std::string(" ") + tool;
        }
    }
    if (!missing.empty()) {
        throw std::runtime_error(
            "the desktop tests need Xvfb, xdotool and ImageMagick's import;" + missing +
            " not found: run scripts/install-deps test (xvfb, xdotool, imagemagick)");
    }
}

// Xvfb writes the number of the display it found free, and a line end, once it is ready.
std::string read_display_number(int fd, const std::string& log) {
    // One deadline covers the whole number; the time left is worked out anew for each byte, so a
    // slow trickle cannot stretch it.
    const Clock::time_point deadline = Clock::now() + start_limit;
    std::string number;
    while (!number.ends_with('\n')) {
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
        pollfd readable{fd, POLLIN, 0};
        char c = 0;
        // The time left is tested first because poll takes a negative timeout as no limit. If Xvfb
        // ends early, poll reports the closed pipe and read returns 0, which fails here without
        // waiting for the deadline.
        if (left <= 0 || poll(&readable, 1, static_cast<int>(left)) <= 0 || read(fd, &c, 1) != 1) {
            throw std::runtime_error("Xvfb did not start; it said:\n" + file_text(log));
        }
        number += c;
    }
    number.pop_back();
    return number;
}

std::string first_line(const std::string& text) {
    // Without a line end, find gives npos and the whole text is returned; empty text stays empty.
    return text.substr(0, text.find('\n'));
}

// openbox on the display, once it manages windows: a window mapped before then would be
// framed only later, while the game already runs.
std::unique_ptr<Child> start_window_manager(const std::string& display, const ScratchDir& home) {
    const std::string folder = home.path().string();
    // The scratch folder stands in for the user's cache and configuration folders, so a personal
    // openbox setup does not change how windows are framed.
    auto window_manager = std::make_unique<Child>(
        std::vector<std::string>{"openbox", "--sm-disable"},
        Environment{{"DISPLAY", display}, {"XDG_CACHE_HOME", folder}, {"XDG_CONFIG_HOME", folder}},
        -1, (home.path() / "output").string());
    const Clock::time_point deadline = Clock::now() + start_limit;
    while (!window_manager_ready(display)) {
        // The wait of 20 ms is also the pause between two looks at the display, and it notices at
        // once when openbox ends by itself.
        if (window_manager->wait_for_end(milliseconds(20)) || Clock::now() > deadline) {
            throw std::runtime_error("openbox did not start on " + display + "; it said:\n" +
                                     file_text(home.path() / "output"));
        }
    }
    return window_manager;
}

}  // namespace

// Each step needs the one before it: the server gives the display number, the window manager must
// stand before the game's window is mapped, and the window must exist to be focused. If a step
// throws, the members made so far are destroyed in reverse order of declaration.
DesktopGame::DesktopGame(const GameStart& start) {
    need_tools(start.window_manager);

    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
    }
    // The process id keeps test programs running at the same time from writing into one log.
    const std::string log = testing::TempDir() + "kubra_xvfb_" + std::to_string(getpid()) + ".log";
    server_ =
        std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0",
                                                         screen(start.depth), "-nolisten", "tcp"},
                                Environment{}, ready[1], log);
    // Xvfb has its own copy as descriptor 3. Were this one left open, the pipe would never report
    // its end and a server that died would be noticed only at the deadline.
    close(ready[1]);
    try {
        display_ = ":" + read_display_number(ready[0], log);
    } catch (...) {
        close(ready[0]);
        throw;
    }
    close(ready[0]);
    // Reached only after a good start; after a failed one the log stays for reading.
    std::remove(log.c_str());
    if (start.window_manager) {
        window_manager_home_ = std::make_unique<ScratchDir>("openbox");
        window_manager_ = start_window_manager(display_, *window_manager_home_);
    }

    Environment settings{{"DISPLAY", display_}};
    settings.insert(settings.end(), start.environment.begin(), start.environment.end());
    std::vector<std::string> command{start.program};
    command.insert(command.end(), start.arguments.begin(), start.arguments.end());
    if (!start.scale.empty()) {
        // The word is parsed here as well as by the game, because the captures have to be read by
        // the same mode. An unknown word is refused before the game starts.
        const std::optional<picture::ScaleMode> scale = picture::parse_scale_mode(start.scale);
        if (!scale) {
            throw std::invalid_argument("no scaling mode is called " + start.scale);
        }
        scale_ = *scale;
        command.insert(command.end(), {"--scale", start.scale});
    }
    game_ = std::make_unique<Child>(command, settings, start.pass_fd, start.output_path,
                                    start.detached);

    // The anchors make the title match as a whole, and --sync lets xdotool wait until such a
    // window is visible.
    const Finished found =
        xdotool({"search", "--sync", "--onlyvisible", "--name", "^Kubra$"}, start_limit);
    window_ = first_line(found.out);
    if (found.timed_out || window_.empty()) {
        // A limit of zero only asks whether the game has ended, so the error can tell a crash from
        // a window that is late.
        const std::optional<int> ended = game_->wait_for_end(milliseconds(0));
        throw std::runtime_error(
            "no window named Kubra appeared" +
            (ended ? "; the game ended with " + describe_status(*ended) : std::string()));
    }
    // Without a window manager nothing else hands out the focus, so it is set here and then read
    // back to make sure the keys will reach the game.
    const Finished focused = xdotool({"windowfocus", "--sync", window_});
    const Finished focus = xdotool({"getwindowfocus"});
    if (focused.timed_out || first_line(focus.out) != window_) {
        throw std::runtime_error("the game's window did not get the keyboard focus");
    }
}

void DesktopGame::press(const std::vector<std::string>& keys) {
    // One xdotool call types the whole list, which keeps the order, with 20 ms between keystrokes.
    std::vector<std::string> arguments{"key", "--delay", "20"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    const Finished typed = xdotool(arguments);
    if (typed.timed_out || typed.wait_status != 0) {
        throw std::runtime_error("xdotool key failed: " + describe_status(typed.wait_status));
    }
}

WindowCapture DesktopGame::capture() {
    // import writes the picture to its standard output as PPM with 8 bits a channel, also when the
    // screen's own depth is 16.
    const Finished shot = run_to_end({"import", "-window", window_, "-depth", "8", "ppm:-"},
                                     {{"DISPLAY", display_}}, command_limit);
    if (shot.timed_out || shot.wait_status != 0) {
        throw std::runtime_error("import could not capture the window: " +
                                 describe_status(shot.wait_status));
    }
    WindowCapture capture = parse_ppm(shot.out);
    // The picture itself does not tell how it was scaled, so the mode chosen at the start goes
    // along with it.
    capture.scale = scale_;
    return capture;
}

std::vector<unsigned long> DesktopGame::window_property(const std::string& name) {
    return cardinal_property(display_, std::stoul(window_), name);
}

FramePlace DesktopGame::frame() {
    return frame_place(display_, std::stoul(window_));
}

void DesktopGame::resize(int width, int height) {
    // --sync returns once the window has its new size, so a capture made next does not race with
    // the request.
    const Finished sized =
        xdotool({"windowsize", "--sync", window_, std::to_string(width), std::to_string(height)});
    if (sized.timed_out || sized.wait_status != 0) {
        throw std::runtime_error("xdotool could not resize the window");
    }
}

void DesktopGame::request_close() {
    send_close_request(display_, std::stoul(window_));
}

Finished DesktopGame::xdotool(const std::vector<std::string>& arguments, milliseconds limit) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run_to_end(command, {{"DISPLAY", display_}}, limit);
}

bool says_only_no_sound_device(const std::string& output) {
    // The reason in the parentheses may vary with the driver. One line end in all, at the very
    // end, rules out any second message.
    return output.starts_with("kubra: no sound device (") &&
           output.ends_with("); playing silently\n") &&
           std::count(output.begin(), output.end(), '\n') == 1;
}

}  // namespace kubra::test
