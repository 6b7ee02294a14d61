// replay_machine.h -- the page played from a key script: in real time, or at once on the
// virtual clock
//
// Time and keys are the script's playback, as on the headless machine, so the replay is
// exact; the pages and tones go through the page's own display and speaker, which tell the
// page what they were given, to be held against a headless trace of the same script. A replay
// watched in real time is steered by the player (Space, Right, Left, Esc: script::ReplayPace),
// with a line under the picture; a recording's verifier hears what it shows either way.
#pragma once

#include <optional>
#include <string>

#include "platform/pausable_clock.h"
#include "platform/script/playback.h"
#include "platform/script/replay_pace.h"
#include "platform/script/run_watch.h"
#include "platform/web/display.h"

namespace kubra::web {

// Thrown by a replay's wait when the player goes back (Left), to play again from the start,
// or stops it (Esc).
struct ReplayRewound {};
struct ReplayStopped {};

class ReplayMachine final : public platform::Machine {
  public:
    enum class Control { pause, faster, back, stop };

    // `paced`: in real time; else at once, on the virtual clock.
    ReplayMachine(Display& display, bool paced);

    // A run from the start with the script's playback and its verifier, for the first run and
    // after each rewind; the verifier, if any, must outlive the run.
    void start(script::PlaybackSetup setup, script::RunObserver* observer);

    double start_time_of_day() override { return playback_->start_time_of_day(); }
    platform::Micros now() override { return playback_->now(); }
    void show_page(const platform::Page& page, const platform::PageRows& changed) override;
    int take_key() override { return playback_->take_key(); }
    void schedule_tone(int hz, platform::Micros start, platform::Micros end) override;
    void silence() override;
    // The virtual wait; in real time, a sleep until it is due at the replay's speed, else
    // now and then a moment for the browser to draw.
    void wait(platform::Micros until) override;
    [[noreturn]] void exit(int status) override;
    void on_service_call() override { playback_->on_service_call(); }
    void on_print(int row, int column, int colour, std::string_view text) override;

    // A key of the player's, in a replay in real time.
    void control(Control control);
    // The line under the picture: the replay's time and speed, and the outcome once the run
    // has ended or stopped (empty while it runs).
    void show_line(const std::string& outcome);

  private:
    void pace(platform::Micros target);
    platform::Micros real_now() const;
    bool seeking() const { return pace_.seeking(playback_->now()); }

    Display& display_;
    bool paced_;
    std::optional<script::Playback> playback_;
    script::RunObserver* observer_ = nullptr;
    platform::Page shown_{};
    double last_yield_ms_ = 0;
    // Real time, which stands still while the player holds the replay.
    platform::PausableClock clock_;
    script::ReplayPace pace_;
    std::optional<platform::Micros> rewind_to_;
    bool stop_ = false;
    std::string line_;
};

}  // namespace kubra::web
