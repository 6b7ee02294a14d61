// web_machine.cpp -- the browser's machine: the canvas, the page's keys, its audio clock and timers
#include "platform/web/web_machine.h"

#include <cmath>
#include <cstdint>

#include "platform/web/page_calls.h"

namespace kubra::web {
namespace {

platform::Micros page_micros() {
    return static_cast<platform::Micros>(std::floor(page_now_ms() * 1000.0));
}

}  // namespace

void WebMachine::restart() {
    start_time_of_day_ = page_time_of_day();
    start_ = clock_.now(page_micros());
    keys_ = {};
}

platform::Micros WebMachine::now() {
    return clock_.now(page_micros()) - start_;
}

int WebMachine::take_key() {
    sit_out_pause();
    return keys_.take();
}

void WebMachine::schedule_tone(int hz, platform::Micros start, platform::Micros end) {
    page_tone(hz, start, end, now());
}

void WebMachine::silence() {
    page_silence();
}

void WebMachine::wait(platform::Micros until) {
    // Only a key that arrives during the wait ends it early, as on the desktop.
    const std::uint64_t entered_before = keys_.keys_entered();
    for (;;) {
        sit_out_pause();
        if (keys_.keys_entered() != entered_before) {
            return;
        }
        const platform::Micros left = until - now();
        if (left <= 0) {
            return;
        }
        page_sleep(std::ceil(static_cast<double>(left) / 1000.0));
    }
}

int WebMachine::play(void (*game)(void* context), void* context) {
    exit_status_ = 0;
    if (setjmp(run_end_) == 0) {
        game(context);
    }
    return exit_status_;
}

void WebMachine::exit(int status) {
    page_silence();
    exit_status_ = status;
    std::longjmp(run_end_, 1);
}

void WebMachine::press(int key) {
    if (!clock_.paused()) {
        keys_.put(key);
    }
}

void WebMachine::set_paused(bool paused) {
    if (paused == clock_.paused()) {
        return;
    }
    clock_.set_paused(paused, page_micros());
    page_pause_sound(paused);
    display_.set_paused(paused);
}

int WebMachine::next_key() {
    for (;;) {
        if (const int key = take_key(); key != platform::no_key) {
            return key;
        }
        wait(now() + 3'600'000'000);
    }
}

void WebMachine::sit_out_pause() {
    // The game is held here, in its wait or its key poll, and sees nothing of the pause.
    while (clock_.paused()) {
        page_sleep(3'600'000);
    }
}

}  // namespace kubra::web
