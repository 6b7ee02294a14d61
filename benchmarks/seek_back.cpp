// seek_back.cpp -- how soon a replay in the window shows the picture ten seconds back after Left
//
//   kubra-seek-back FILE [SAMPLES]
//
// The real game replays FILE in its window (kubra --replay FILE), on the main thread. A second
// thread pushes Right three times (x8), waits until the replay's game time is 40 s past the
// recording's last key, then pushes Left SAMPLES times (5 if not given), two seconds
// apart, and times each from the push to the first picture the window hands on once the game
// has started again from the beginning: the whole re-simulation up to ten seconds before, and
// the drawing. It prints the times in milliseconds, then closes the replay. It needs a display.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/script/key_script.h"
#include "platform/sdl/desktop_main.h"

namespace {

using Clock = std::chrono::steady_clock;
using kubra::platform::Micros;

std::atomic<Micros> game_time{0};
std::atomic<bool> restarted{false};
std::atomic<bool> shown_after_restart{false};
std::atomic<Clock::rep> shown_at{0};

// The game's time of each page presented: a replay that starts again presents at its start.
void on_page(void*, Micros time, const kubra::platform::Page&) {
    if (time < game_time.load() - 5'000'000) {
        restarted = true;
    }
    game_time = time;
}

void on_picture(void*, const kubra::platform::Page&) {
    if (restarted && !shown_after_restart) {
        shown_at = Clock::now().time_since_epoch().count();
        shown_after_restart = true;
    }
}

void push_key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.state = SDL_PRESSED;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

void sleep_ms(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void steer(Micros from, int samples) {
    sleep_ms(1000);
    for (int i = 0; i < 3; ++i) {
        push_key(SDLK_RIGHT);
        sleep_ms(50);
    }
    while (game_time < from) {
        sleep_ms(10);
    }
    std::vector<double> times;
    for (int i = 0; i < samples; ++i) {
        restarted = false;
        shown_after_restart = false;
        const Clock::time_point pushed = Clock::now();
        push_key(SDLK_LEFT);
        while (!shown_after_restart) {
            sleep_ms(1);
        }
        const Clock::time_point shown{Clock::duration{shown_at.load()}};
        times.push_back(std::chrono::duration<double, std::milli>(shown - pushed).count());
        std::printf("sent back to %.1f s: %.1f ms\n",
                    static_cast<double>(game_time.load()) / 1e6, times.back());
        sleep_ms(2000);
    }
    std::sort(times.begin(), times.end());
    std::printf("median %.1f ms, largest %.1f ms\n", times[times.size() / 2], times.back());
    std::fflush(stdout);
    push_key(SDLK_ESCAPE);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: kubra-seek-back FILE [SAMPLES]\n", stderr);
        return 2;
    }
    const kubra::script::KeyScript script =
        kubra::script::parse_key_script(kubra::script::read_key_script_file(argv[1]).text);
    const Micros last_key = script.keys.empty() ? 0 : script.keys.back().time();
    const Micros from = last_key + 40'000'000;
    const int samples = argc > 2 ? std::atoi(argv[2]) : 5;
    std::string replay = "--replay";
    std::string path = argv[1];
    char* arguments[] = {argv[0], replay.data(), path.data(), nullptr};
    std::thread steering;
    return kubra::sdl::desktop_main(3, arguments, kubra::Idle::wait,
                                    [&steering, from, samples](kubra::sdl::SdlMachine& machine) {
                                        machine.set_page_hook(on_page, nullptr);
                                        machine.set_picture_hook(on_picture, nullptr);
                                        steering = std::thread(steer, from, samples);
                                        steering.detach();
                                    });
}
