// web_machine.cpp -- the browser's machine: the canvas, the page's keys, its audio clock and timers
#include "platform/web/web_machine.h"

#include <algorithm>
#include <cmath>

#include "platform/script/key_script.h"
#include "platform/web/page_calls.h"

namespace kubra::web {

// The start is taken as the clock line writes it, to the microsecond, so that the replay
// starts at the very same.
void WebMachine::restart() {
    constexpr double last_microsecond = 86399.999999;
    start_ = clock_.now(page_now_micros());
    recording_ =
        "# Recorded in the browser: replay with kubra --replay FILE, verify with "
        "kubra-headless --verify FILE\n";
    exact_.emplace(script::ExactRun::recording(
        [this](platform::Micros time, int code) { recorder_->key_entered(time, code); }));
    recorder_.emplace(script::MadeBy{"kubra", KUBRA_VERSION, "browser"},
                      [this](std::string_view line) { recording_ += line; });
    const std::string clock = script::clock_line(std::min(page_time_of_day(), last_microsecond));
    start_time_of_day_ = *script::parse_key_script(clock).clock;
    recorder_->start(start_time_of_day_);
}

platform::Micros WebMachine::real_now() {
    return clock_.now(page_now_micros()) - start_;
}

void WebMachine::show_page(const platform::Page& page, const platform::PageRows& changed) {
    platform::copy_rows(page, changed, shown_);
    display_.present(page, changed);
}

int WebMachine::take_key() {
    sit_out_pause();
    return exact_->take_key();
}

void WebMachine::schedule_tone(int hz, platform::Micros start, platform::Micros end) {
    recorder_->toned(hz);
    page_tone(hz, start, end, now());
}

void WebMachine::silence() {
    page_silence();
}

void WebMachine::on_print(int, int, int, std::string_view text) {
    recorder_->printed(now(), text);
}

// Only a key that arrives during the wait ends it early, as on the desktop; it enters the
// buffer as the wait ends.
void WebMachine::wait(platform::Micros until) {
    const std::optional<platform::Micros> target = exact_->begin_wait(until);
    if (!target) {
        return;
    }
    for (;;) {
        sit_out_pause();
        if (exact_->keys_arrived()) {
            break;
        }
        const platform::Micros left = *target - real_now();
        if (left <= 0) {
            break;
        }
        page_sleep(std::ceil(static_cast<double>(left) / 1000.0));
    }
    recorder_->clock_leaving(now(), shown_);
    exact_->end_wait(*target, real_now());
}

int WebMachine::play(void (*game)(void* context), void* context) {
    exit_status_ = 0;
    if (setjmp(run_end_) == 0) {
        game(context);
    }
    return exit_status_;
}

void WebMachine::exit(int status) {
    recorder_->ended(now(), shown_, std::nullopt);
    page_silence();
    exit_status_ = status;
    std::longjmp(run_end_, 1);
}

void WebMachine::press(int key) {
    if (!clock_.paused()) {
        exact_->arrive(key);
    }
}

void WebMachine::set_paused(bool paused) {
    if (paused == clock_.paused()) {
        return;
    }
    clock_.set_paused(paused, page_now_micros());
    page_pause_sound(paused);
    display_.set_paused(paused);
}

void WebMachine::next_key() {
    while (!exact_->keys_arrived()) {
        sit_out_pause();
        page_sleep(3'600'000);
    }
}

std::string WebMachine::recording() const {
    if (recorder_->over()) {
        return recording_;
    }
    return recording_ + recorder_->cut_lines(exact_->now(), shown_);
}

void WebMachine::sit_out_pause() {
    // The game is held here, in its wait or its key poll, and sees nothing of the pause.
    while (clock_.paused()) {
        page_sleep(3'600'000);
    }
}

}  // namespace kubra::web
