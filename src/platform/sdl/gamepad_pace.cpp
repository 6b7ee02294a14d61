// gamepad_pace.cpp -- when the machine reads its game controllers
#include "platform/sdl/gamepad_pace.h"

#include <algorithm>

#include "platform/pc_timer.h"

namespace kubra::sdl {
namespace {

constexpr platform::Micros least_interval = 10'000;
constexpr platform::Micros look_soonest = 500'000;
constexpr platform::Micros look_latest = 1'500'000;

}  // namespace

bool GamepadPace::due(platform::Micros now) const {
    const platform::Micros since = now - last_read_;
    // Half a second is enough at a wake that comes anyway, while latest() asks for one only after
    // look_latest; the gap lets the look for new controllers share a wake.
    return first_ || (stirred_ && since >= least_interval) || since >= look_soonest ||
           (polled_ && platform::tick_of(now) != platform::tick_of(last_read_));
}

platform::Micros GamepadPace::latest() const {
    if (first_) {
        return 0;
    }
    platform::Micros at = last_read_ + look_latest;
    if (polled_) {
        at = std::min(at, platform::tick_start(platform::tick_of(last_read_) + 1));
    }
    if (stirred_) {
        at = std::min(at, last_read_ + least_interval);
    }
    return at;
}

// Clearing stirred_ has the device files watched again, so they must be drained before this, as
// Gamepads::update does.
void GamepadPace::read(platform::Micros now, bool polled) {
    first_ = false;
    stirred_ = false;
    polled_ = polled;
    last_read_ = now;
}

}  // namespace kubra::sdl
