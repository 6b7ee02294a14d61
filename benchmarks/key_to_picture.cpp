// key_to_picture.cpp -- how soon the desktop game answers a key with a picture in its window
//
//   kubra-key-to-picture [--keys=N] [--spin] [Google Benchmark flags]
//
// The real game runs on the main thread on the real desktop machine, as in `kubra` (with
// --spin, without the wait point, as the baseline build does). A second thread runs the
// benchmarks: it pushes SDL key events into the event queue, each after a pause of
// 15-45 ms so that the game has gone back to its wait, and times each from the moment it
// is pushed to the moment the window hands the picture that answers it to the renderer.
// It needs a display (Xvfb will do). Figures: the median, 99th percentile and largest
// latency of each run, in microseconds.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <random>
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

// Where the benchmark thread waits for the picture that answers its key. The window's
// picture hook runs on the game's thread and tests each picture handed to the renderer.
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

    // Pushes the event and returns the microseconds until a picture that `answers` it, or
    // a negative number when none came within two seconds.
    double time_key(SDL_Event event, std::function<bool(const Page&)> answers) {
        std::unique_lock lock(mutex_);
        awaited_ = std::move(answers);
        answered_ = false;
        const Time pushed = std::chrono::steady_clock::now();
        SDL_PushEvent(&event);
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

SDL_Event key_press(SDL_Keycode key, SDL_Scancode scancode) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = SDL_KEYDOWN;
    event.key.timestamp = SDL_GetTicks();
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    return event;
}

const SDL_Event key_down = key_press(SDLK_DOWN, SDL_SCANCODE_DOWN);
const SDL_Event key_up = key_press(SDLK_UP, SDL_SCANCODE_UP);
const SDL_Event key_return = key_press(SDLK_RETURN, SDL_SCANCODE_RETURN);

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
            return Key{down ? key_down : key_up,
                       [down](const Page& p) { return pointer_at(p, down ? 2 : 1); }};
        });
    }

    // "Play game" from the title menu, any key after the briefing, then Down and Up in
    // turn while the enemies step.
    void level_one(benchmark::State& state) {
        if (!in_level_) {
            if (answer_.time_key(key_return, [](const Page& p) { return !pointer_at(p, 1); }) < 0) {
                fail(state, "no briefing after \"Play game\"");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            if (answer_.time_key(key_return, [](const Page& p) { return player_at(p, 100); }) < 0) {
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
            return Key{down ? key_down : key_up, [from, to](const Page& p) {
                           return player_at(p, to) && !player_at(p, from);
                       }};
        });
    }

  private:
    struct Key {
        SDL_Event event;
        std::function<bool(const Page&)> answers;
    };

    template <typename KeyOf>
    void measure(benchmark::State& state, KeyOf key_of) {
        std::uniform_int_distribution<int> pause_ms(15, 45);
        std::vector<double> latencies;
        int i = 0;
        for (auto _ : state) {
            std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms(random_)));
            const Key key = key_of(i++);
            const double micros = answer_.time_key(key.event, key.answers);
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

    // The benchmarks end the game as closing its window does.
    std::thread([&run] {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        std::fflush(stdout);
        if (run.failed()) {
            std::_Exit(1);
        }
        SDL_Event quit;
        std::memset(&quit, 0, sizeof quit);
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }).detach();

    kubra::Services sv(machine, arguments.idle);
    kubra::GameState gs;
    kubra::run_game(gs, sv);
}
