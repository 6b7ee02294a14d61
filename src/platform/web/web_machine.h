// web_machine.h -- the browser's machine: the canvas, the page's keys, its audio clock and timers
//
// Every game played in the page is recorded as the window records one (script::ExactRun): the
// game's clock moves only at the wait point and the keys enter the buffer there, so the
// recording replays exactly wherever kubra-headless runs, and the player can take it at any time.
#pragma once

#include <csetjmp>
#include <optional>
#include <string>

#include "platform/machine.h"
#include "platform/pausable_clock.h"
#include "platform/script/exact_run.h"
#include "platform/script/recorder.h"
#include "platform/web/display.h"

namespace kubra::web {

class WebMachine final : public platform::Machine {
  public:
    explicit WebMachine(Display& display) : display_(display) {}

    // A fresh run: the time of day is read again, the machine's time starts from 0, and a
    // fresh recording begins.
    void restart();

    // Plays game(context) until it calls exit, and returns the status given (0 if the game
    // returns). Deliberately no C++ exception: exit jumps straight back here, leaving the
    // game's frames without their destructors, so the page carries no unwinding code. What
    // the game owns for the whole run is held by the caller and let go after this returns.
    int play(void (*game)(void* context), void* context);

    double start_time_of_day() override { return start_time_of_day_; }
    platform::Micros now() override { return exact_->now(); }
    void show_page(const platform::Page& page, const platform::PageRows& changed) override;
    int take_key() override;
    void schedule_tone(int hz, platform::Micros start, platform::Micros end) override;
    void silence() override;
    // Sleeps in the browser's timers, rounded up to whole milliseconds so that a wait for the
    // next clock tick wakes once, after it; a key or a pause wakes it at once.
    void wait(platform::Micros until) override;
    [[noreturn]] void exit(int status) override;
    void on_print(int row, int column, int colour, std::string_view text) override;

    // Called by the page for every key pressed: keys that arrive while the buffer is full,
    // or while the game is paused, are lost.
    void press(int key);
    // Called by the page when it is hidden or loses the focus, and when it is back.
    void set_paused(bool paused);

    // Waits for the next key pressed, which goes no further. Called after the end of a run.
    void next_key();

    // The run's recording as far as it goes: whole once the game has ended, else cut now.
    std::string recording() const;

  private:
    void sit_out_pause();
    platform::Micros real_now();

    Display& display_;
    std::jmp_buf run_end_{};
    int exit_status_ = 0;
    double start_time_of_day_ = 0;
    platform::PausableClock clock_;  // over the page's steady clock
    platform::Micros start_ = 0;     // its reading at the restart
    std::optional<script::ExactRun> exact_;
    std::optional<script::Recorder> recorder_;
    std::string recording_;
    platform::Page shown_{};  // the last page presented, for the recording's checks
};

}  // namespace kubra::web
