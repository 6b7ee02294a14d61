// web_machine.h -- the browser's machine: the canvas, the page's keys, its audio clock and timers
#pragma once

#include <csetjmp>

#include "platform/keys/key_buffer.h"
#include "platform/machine.h"
#include "platform/pausable_clock.h"
#include "platform/web/display.h"

namespace kubra::web {

class WebMachine final : public platform::Machine {
  public:
    explicit WebMachine(Display& display) : display_(display) {}

    // A fresh run: the time of day is read again and the machine's time starts from 0.
    void restart();

    // Plays game(context) until it calls exit, and returns the status given (0 if the game
    // returns). Deliberately no C++ exception: exit jumps straight back here, leaving the
    // game's frames without their destructors, so the page carries no unwinding code. What
    // the game owns for the whole run is held by the caller and let go after this returns.
    int play(void (*game)(void* context), void* context);

    double start_time_of_day() override { return start_time_of_day_; }
    platform::Micros now() override;
    void show_page(const platform::Page& page, const platform::PageRows&) override {
        display_.present(page);
    }
    int take_key() override;
    void schedule_tone(int hz, platform::Micros start, platform::Micros end) override;
    void silence() override;
    // Sleeps in the browser's timers, rounded up to whole milliseconds so that a wait for the
    // next clock tick wakes once, after it; a key or a pause wakes it at once.
    void wait(platform::Micros until) override;
    [[noreturn]] void exit(int status) override;

    // Called by the page for every key pressed: keys that arrive while the buffer is full,
    // or while the game is paused, are lost.
    void press(int key);
    // Called by the page when it is hidden or loses the focus, and when it is back.
    void set_paused(bool paused);

    // Returns the next key pressed, waiting for it. Called after the end of a run.
    int next_key();

  private:
    void sit_out_pause();

    Display& display_;
    std::jmp_buf run_end_{};
    int exit_status_ = 0;
    double start_time_of_day_ = 0;
    platform::PausableClock clock_;  // over the page's steady clock
    platform::Micros start_ = 0;     // its reading at the restart
    keys::KeyBuffer keys_;
};

}  // namespace kubra::web
