// clock.cpp -- the time of day in clock ticks, and the wait for a loop that only reads it
#include <algorithm>
#include <cmath>

#include "services/services.h"

namespace kubra {
namespace {

using platform::tick_periods;
using platform::timer_hz;

constexpr std::int64_t hundredths_per_day = 86400 * 100;

}  // namespace

std::int64_t Services::tick_now() {
    return platform::tick_of(machine_.now());
}

void Services::wait_for_tick_or_key() {
    machine_.wait(platform::tick_start(tick_now() + 1));
}

float Services::clock_seconds() {
    // Not begin_service: a clock reading continues a run of clock readings.
    machine_.on_service_call();
    ++service_calls_;
    if (!start_known_) {
        double start = machine_.start_time_of_day();
        start = std::isfinite(start) ? std::fmod(start, 86400.0) : 0.0;
        if (start < 0) {
            start += 86400.0;
        }
        // A start given in whole hundredths (which a double holds only nearly) counts as
        // exactly that, so the first reading gives it back unchanged.
        const double hundredths = start * 100.0;
        double whole = std::round(hundredths);
        if (std::abs(hundredths - whole) > 1e-6) {
            whole = std::floor(hundredths);
        }
        start_hundredths_ = static_cast<std::int64_t>(whole);
        start_fraction_ = std::max(0.0, hundredths - whole);
        start_known_ = true;
    }

    // The game reads the clock at most three times in a row on purpose; a longer run
    // within one tick is a loop waiting for the clock, so it sleeps until the next tick.
    std::int64_t tick = tick_now();
    if (tick == clock_run_tick_) {
        ++clock_run_;
    } else {
        clock_run_tick_ = tick;
        clock_run_ = 1;
    }
    if (idle_ == Idle::wait && clock_run_ > 3) {
        wait_for_tick_or_key();
        tick = tick_now();
        if (tick != clock_run_tick_) {
            clock_run_tick_ = tick;
            clock_run_ = 1;
        }
    }

    // The time of day moves only in whole ticks and is read to whole hundredths (floor).
    constexpr std::int64_t hundredths_per_tick_numerator = tick_periods * 100;  // / timer_hz
    const std::int64_t rest_ticks = tick % timer_hz;
    const std::int64_t elapsed = tick / timer_hz * hundredths_per_tick_numerator +
                                 rest_ticks * hundredths_per_tick_numerator / timer_hz;
    const std::int64_t part = rest_ticks * hundredths_per_tick_numerator % timer_hz;
    const bool carry = start_fraction_ + static_cast<double>(part) / timer_hz >= 1.0;
    const std::int64_t reading =
        (start_hundredths_ + elapsed + (carry ? 1 : 0)) % hundredths_per_day;
    return static_cast<float>(static_cast<double>(reading) / 100.0);
}

}  // namespace kubra
