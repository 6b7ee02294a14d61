// replay_machine.h -- the page played from a key script on a virtual clock
//
// Time and keys are the script's playback, as on the headless machine, so the replay is
// exact; the pages and tones go through the page's own display and speaker, which tell the
// page what they were given, to be held against a headless trace of the same script.
#pragma once

#include "platform/script/playback.h"
#include "platform/web/display.h"

namespace kubra::web {

class ReplayMachine final : public platform::Machine {
  public:
    ReplayMachine(Display& display, script::PlaybackSetup setup);

    double start_time_of_day() override { return playback_.start_time_of_day(); }
    platform::Micros now() override { return playback_.now(); }
    void show_page(const platform::Page& page, const platform::PageRows&) override {
        display_.present(page);
    }
    int take_key() override { return playback_.take_key(); }
    void schedule_tone(int hz, platform::Micros start, platform::Micros end) override;
    void silence() override;
    // The virtual wait, and now and then a moment for the browser to draw.
    void wait(platform::Micros until) override;
    [[noreturn]] void exit(int status) override { throw script::ProgramEnded{status}; }
    void on_service_call() override { playback_.on_service_call(); }

  private:
    Display& display_;
    script::Playback playback_;
    double last_yield_ms_ = 0;
};

}  // namespace kubra::web
