// replay_machine.cpp -- the page played from a key script on a virtual clock
#include "platform/web/replay_machine.h"

#include <utility>

#include "platform/web/page_calls.h"

namespace kubra::web {
namespace {

// The browser gets a moment to draw after this much real time of replay.
constexpr double yield_every_ms = 15;

}  // namespace

ReplayMachine::ReplayMachine(Display& display, script::PlaybackSetup setup)
    : display_(display), playback_(std::move(setup)) {}

void ReplayMachine::schedule_tone(int hz, platform::Micros start, platform::Micros end) {
    page_tone(hz, start, end, now());
}

void ReplayMachine::silence() {
    page_silence();
}

void ReplayMachine::wait(platform::Micros until) {
    playback_.wait(until);
    if (const double ms = page_now_ms(); ms - last_yield_ms_ >= yield_every_ms) {
        page_sleep(0);
        last_yield_ms_ = page_now_ms();
    }
}

}  // namespace kubra::web
