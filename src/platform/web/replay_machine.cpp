// replay_machine.cpp -- the page played from a key script on the headless machine's virtual clock
#include "platform/web/replay_machine.h"

#include <utility>

#include "platform/web/page_calls.h"

namespace kubra::web {
namespace {

// The browser gets a moment to draw after this much real time of replay.
constexpr double yield_every_ms = 15;

}  // namespace

ReplayMachine::ReplayMachine(Display& display, headless::MachineSetup setup)
    : display_(display), virtual_(std::move(setup)) {}

void ReplayMachine::show_page(const platform::Page& page) {
    virtual_.show_page(page);
    display_.present(page);
}

void ReplayMachine::schedule_tone(int hz, platform::Micros start, platform::Micros end) {
    virtual_.schedule_tone(hz, start, end);
    page_tone(hz, start, end, now());
}

void ReplayMachine::silence() {
    virtual_.silence();
    page_silence();
}

void ReplayMachine::wait(platform::Micros until) {
    virtual_.wait(until);
    if (const double ms = page_now_ms(); ms - last_yield_ms_ >= yield_every_ms) {
        page_sleep(0);
        last_yield_ms_ = page_now_ms();
    }
}

}  // namespace kubra::web
