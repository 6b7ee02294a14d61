// key_to_picture.cpp -- how soon the desktop game answers a key with a picture in its window
//
//   kubra-key-to-picture [--keys=N] [--spin] [Google Benchmark flags]
//
// The real game runs on the main thread on the real desktop machine, as in `kubra` (with
// --spin, without the wait point, as the baseline build does). A second thread runs the
// benchmarks: it sends the game's window key presses through the X server, on a connection
// of its own, each after a pause of 15-45 ms so that the game has gone back to its wait, and
// times each from the moment it is sent to the moment the window hands the picture that
// answers it to the X server. It needs an X display (Xvfb will do). Figures: the median,
// 99th percentile and largest latency of each run, in microseconds.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/machine.h"
#include "platform/sdl/sdl_machine.h"
#include "services/services.h"
#include "shell/run_game.h"
#include "state/game_state.h"

namespace {

using kubra::platform::Page;
using Time = std::chrono::steady_clock::time_point;

constexpr int page_width = kubra::platform::screen_width;

bool pixel_is(const Page& page, int x, int y, int colour) {
    return page[static_cast<std::size_t>(y * page_width + x)] == colour;
}

// The keyboard, as the X server brings it to the game's window: the window, found by its
// name, is given the keyboard and then the keys.
class Keyboard {
  public:
    Keyboard() : x_(XOpenDisplay(nullptr), XCloseDisplay) {
        if (!x_) {
            throw std::runtime_error("cannot open the display");
        }
        window_ = game_window();
        XSetInputFocus(x_.get(), window_, RevertToParent, CurrentTime);
        XSync(x_.get(), False);
    }

    // Sends the key's press and release.
    void press(KeySym key) {
        XKeyEvent event{};
        event.display = x_.get();
        event.window = window_;
        event.root = DefaultRootWindow(x_.get());
        event.same_screen = True;
        event.keycode = XKeysymToKeycode(x_.get(), key);
        for (const int type : {KeyPress, KeyRelease}) {
            event.type = type;
            XEvent any{};
            any.xkey = event;
            XSendEvent(x_.get(), window_, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                       &any);
        }
        XFlush(x_.get());
    }

  private:
    Window game_window() {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(x_.get(), DefaultRootWindow(x_.get()), &root, &parent, &children, &count) !=
            0) {
            for (unsigned i = 0; i < count && found == 0; ++i) {
                char* name = nullptr;
                if (XFetchName(x_.get(), children[i], &name) != 0) {
                    found = std::string_view(name) == "Kubra" ? children[i] : 0;
                    XFree(name);
                }
            }
            XFree(children);
        }
        if (found == 0) {
            throw std::runtime_error("no window named Kubra");
        }
        return found;
    }

    std::unique_ptr<Display, int (*)(Display*)> x_;
    Window window_ = 0;
};

// Where the benchmark thread waits for the picture that answers its key. The window's
// picture hook runs on the game's thread and tests each picture handed to the X server.
class Answer {
  public:
    // The hook: takes the time first, so the test and the lock are not counted.
    static void on_picture(void* self, const Page& page) {
        const Time at = std::chrono::steady_clock::now();
        auto& answer = *static_cast<Answer*>(self);
        const std::lock_guard lock(answer.mutex_);
        if (answer.awaited_ && !answer.answered_ && answer.awaited_(page)) {
            answer.answered_ = true;
            answer.at_ = at;
            answer.done_.notify_all();
        }
    }

    // Presses the key and returns the microseconds until a picture that `answers` it, or a
    // negative number when none came within two seconds.
    double time_key(Keyboard& keyboard, KeySym key, std::function<bool(const Page&)> answers) {
        std::unique_lock lock(mutex_);
        awaited_ = std::move(answers);
        answered_ = false;
        const Time pushed = std::chrono::steady_clock::now();
        keyboard.press(key);
        const bool came =
            done_.wait_for(lock, std::chrono::seconds(2), [this] { return answered_; });
        awaited_ = nullptr;
        if (!came) {
            return -1;
        }
        return std::chrono::duration<double, std::micro>(at_ - pushed).count();
    }

  private:
    std::mutex mutex_;
    std::condition_variable done_;
    std::function<bool(const Page&)> awaited_;
    bool answered_ = false;
    Time at_;
};

// The title menu's pointer: its tip is at (104, 92) beside "Play game" and 16 rows lower
// for each line below.
bool pointer_at(const Page& page, int line) {
    return pixel_is(page, 104, 92 + 16 * (line - 1), 9);
}

// Level one's player, a red square, seen in its cell by the cell's middle pixel. From its
// start (20, 100) it can step down to (20, 110) and back; no enemy ever comes there.
bool player_at(const Page& page, int y) {
    return pixel_is(page, 25, y + 5, 4);
}

class Run {
  public:
    Answer& answer() { return answer_; }
    bool failed() const { return failed_; }

    // Down and Up in turn, moving the pointer between "Play game" and "Instructions".
    void title_menu(benchmark::State& state) {
        std::this_thread::sleep_for(std::chrono::seconds(1));  // the title picture is up
        measure(state, [](int i) {
            const bool down = i % 2 == 0;
            return Key{static_cast<KeySym>(down ? XK_Down : XK_Up),
                       [down](const Page& p) { return pointer_at(p, down ? 2 : 1); }};
        });
    }

    // "Play game" from the title menu, any key after the briefing, then Down and Up in
    // turn while the enemies step.
    void level_one(benchmark::State& state) {
        if (!in_level_) {
            if (time_key(XK_Return, [](const Page& p) { return !pointer_at(p, 1); }) < 0) {
                fail(state, "no briefing after \"Play game\"");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            if (time_key(XK_Return, [](const Page& p) { return player_at(p, 100); }) < 0) {
                fail(state, "no level one after the briefing");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            in_level_ = true;
        }
        measure(state, [](int i) {
            const bool down = i % 2 == 0;
            const int from = down ? 100 : 110;
            const int to = down ? 110 : 100;
            return Key{static_cast<KeySym>(down ? XK_Down : XK_Up), [from, to](const Page& p) {
                           return player_at(p, to) && !player_at(p, from);
                       }};
        });
    }

  private:
    struct Key {
        KeySym key;
        std::function<bool(const Page&)> answers;
    };

    double time_key(KeySym key, std::function<bool(const Page&)> answers) {
        if (!keyboard_) {
            keyboard_.emplace();
        }
        return answer_.time_key(*keyboard_, key, std::move(answers));
    }

    template <typename KeyOf>
    void measure(benchmark::State& state, KeyOf key_of) {
        std::uniform_int_distribution<int> pause_ms(15, 45);
        std::vector<double> latencies;
        int i = 0;
        for (auto _ : state) {
            std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms(random_)));
            const Key key = key_of(i++);
            const double micros = time_key(key.key, key.answers);
            if (micros < 0) {
                fail(state, "no picture answered a key within 2 s");
                return;
            }
            latencies.push_back(micros);
            state.SetIterationTime(micros / 1e6);
        }
        std::sort(latencies.begin(), latencies.end());
        const auto rank = [&](double fraction) {  // nearest rank
            const auto n = static_cast<double>(latencies.size());
            const auto at = static_cast<std::size_t>(std::max(1.0, std::ceil(fraction * n))) - 1;
            return latencies[at];
        };
        state.counters["median_us"] = rank(0.5);
        state.counters["p99_us"] = rank(0.99);
        state.counters["max_us"] = latencies.back();
    }

    void fail(benchmark::State& state, const char* why) {
        failed_ = true;
        state.SkipWithError(why);
    }

    Answer answer_;
    std::optional<Keyboard> keyboard_;  // once the window is there
    std::mt19937 random_{20261222};
    bool in_level_ = false;
    bool failed_ = false;
};

// Takes out the arguments of our own; Google Benchmark reads the rest.
struct Arguments {
    int keys = 400;
    kubra::Idle idle = kubra::Idle::wait;
};

Arguments own_arguments(int& argc, char** argv) {
    Arguments arguments;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--keys=")) {
            // Even, so that the menu pointer and the player end where they started.
            arguments.keys = std::max(1, std::atoi(argv[i] + 7) / 2) * 2;
        } else if (argument == "--spin") {
            arguments.idle = kubra::Idle::spin;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    const Arguments arguments = own_arguments(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }

    kubra::sdl::SdlMachine machine;
    Run run;
    machine.set_picture_hook(&Answer::on_picture, &run.answer());

    const char* mode = arguments.idle == kubra::Idle::spin ? "spin" : "wait";
    const auto each = [&](const char* name, void (Run::*benchmark)(benchmark::State&)) {
        benchmark::RegisterBenchmark(
            (std::string(name) + "/" + mode).c_str(),
            [&run, benchmark](benchmark::State& state) { (run.*benchmark)(state); })
            ->Iterations(arguments.keys)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    };
    each("key_to_picture/title_menu", &Run::title_menu);
    each("key_to_picture/level_one", &Run::level_one);

    // The benchmarks end the program once they are done.
    std::thread([&run] {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        std::fflush(stdout);
        std::_Exit(run.failed() ? 1 : 0);
    }).detach();

    kubra::Services sv(machine, arguments.idle);
    kubra::GameState gs;
    kubra::run_game(gs, sv);
}
