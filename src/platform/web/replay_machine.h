// replay_machine.h -- the page played from a key script on the headless machine's virtual clock
//
// Time and keys are the headless machine's, so the replay is exact; the pages and tones go
// through the page's own display and speaker, which tell the page what they were given, to be
// held against a headless trace of the same script.
#pragma once

#include "platform/headless/headless_machine.h"
#include "platform/web/display.h"

namespace kubra::web {

class ReplayMachine final : public platform::Machine {
  public:
    ReplayMachine(Display& display, headless::MachineSetup setup);

    double start_time_of_day() override { return virtual_.start_time_of_day(); }
    platform::Micros now() override { return virtual_.now(); }
    void show_page(const platform::Page& page) override;
    int take_key() override { return virtual_.take_key(); }
    void schedule_tone(int hz, platform::Micros start, platform::Micros end) override;
    void silence() override;
    // The virtual wait, and now and then a moment for the browser to draw.
    void wait(platform::Micros until) override;
    [[noreturn]] void exit(int status) override { virtual_.exit(status); }
    void on_service_call() override { virtual_.on_service_call(); }

  private:
    Display& display_;
    headless::HeadlessMachine virtual_;
    double last_yield_ms_ = 0;
};

}  // namespace kubra::web
