// web_machine.cpp -- the browser's machine: the canvas, the page's keys, its audio clock and timers
#include "platform/web/web_machine.h"

#include <cmath>

#include "platform/web/page_calls.h"

namespace kubra::web {
namespace {

// A PC's keyboard buffer holds fifteen keys.
constexpr std::size_t key_buffer_size = 15;

}  // namespace

void WebMachine::restart() {
    start_time_of_day_ = page_time_of_day();
    start_ms_ = page_ms();
    keys_.clear();
}

double WebMachine::page_ms() const {
    return paused_ ? paused_at_ms_ : page_now_ms() - paused_total_ms_;
}

platform::Micros WebMachine::now() {
    return static_cast<platform::Micros>(std::floor((page_ms() - start_ms_) * 1000.0));
}

int WebMachine::take_key() {
    sit_out_pause();
    if (keys_.empty()) {
        return platform::no_key;
    }
    const int key = keys_.front();
    keys_.pop_front();
    return key;
}

void WebMachine::schedule_tone(int hz, platform::Micros start, platform::Micros end) {
    page_tone(hz, start, end, now());
}

void WebMachine::silence() {
    page_silence();
}

void WebMachine::wait(platform::Micros until) {
    // Only a key that arrives during the wait ends it early, as on the desktop.
    const std::uint64_t arrived_before = keys_arrived_;
    for (;;) {
        sit_out_pause();
        if (keys_arrived_ != arrived_before) {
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
    if (key != platform::no_key && !paused_ && keys_.size() < key_buffer_size) {
        keys_.push_back(key);
        ++keys_arrived_;
    }
}

void WebMachine::set_paused(bool paused) {
    if (paused == paused_) {
        return;
    }
    if (paused) {
        paused_at_ms_ = page_now_ms() - paused_total_ms_;
    } else {
        paused_total_ms_ = page_now_ms() - paused_at_ms_;
    }
    paused_ = paused;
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
    while (paused_) {
        page_sleep(3'600'000);
    }
}

}  // namespace kubra::web
