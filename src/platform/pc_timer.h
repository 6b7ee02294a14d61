// pc_timer.h -- the PC's 1193182 Hz timer: clock ticks and tone periods in machine time
//
// The time of day advances once every 65536 counts of the timer, and the tone player counts
// periods of 2048. All arithmetic here is taken in parts, so no product overflows however
// long a machine runs.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace kubra::platform {

constexpr std::int64_t timer_hz = 1193182;
constexpr std::int64_t tick_periods = 65536;       // timer counts per clock tick
constexpr std::int64_t tone_period_counts = 2048;  // timer counts per period of the tone player
constexpr Micros micros_per_second = 1'000'000;

// The tone player takes durations in units of 1/22 tick and sounds 1.5 periods a unit.
constexpr std::int64_t tone_units_per_tick = 22;
constexpr std::int64_t tone_periods_of_units(std::int64_t units) {
    return units * 3 / 2;
}
constexpr std::int64_t tone_periods_per_tick = tone_periods_of_units(tone_units_per_tick);  // 33

namespace timer_detail {
// floor(a * timer_hz / b) and ceil(a * b / timer_hz) for a >= 0, split at multiples.
constexpr std::int64_t scale_down(std::int64_t a, std::int64_t b) {
    return a / b * timer_hz + a % b * timer_hz / b;
}
constexpr std::int64_t scale_up(std::int64_t a, std::int64_t b) {
    return a / timer_hz * b + (a % timer_hz * b + timer_hz - 1) / timer_hz;
}
constexpr std::int64_t tick_micros_numerator = tick_periods * micros_per_second;  // / timer_hz
constexpr std::int64_t tone_micros_numerator = tone_period_counts * micros_per_second;
}  // namespace timer_detail

// The clock tick in which a machine time falls; times before the start count as tick 0.
constexpr std::int64_t tick_of(Micros t) {
    return t <= 0 ? 0 : timer_detail::scale_down(t, timer_detail::tick_micros_numerator);
}

// The first machine time that falls in `tick`.
constexpr Micros tick_start(std::int64_t tick) {
    return timer_detail::scale_up(tick, timer_detail::tick_micros_numerator);
}

// The length of `periods` periods of the tone player, to the nearest microsecond.
constexpr Micros tone_length(std::int64_t periods) {
    using timer_detail::tone_micros_numerator;
    const std::int64_t whole = periods / timer_hz * tone_micros_numerator;
    const std::int64_t rest = periods % timer_hz * tone_micros_numerator;
    return whole + (2 * rest + timer_hz) / (2 * timer_hz);
}

// The number of tone periods nearest to a length: tone_length read back.
constexpr std::int64_t tone_periods(Micros length) {
    using timer_detail::tone_micros_numerator;
    const std::int64_t whole = length / tone_micros_numerator * timer_hz;
    const std::int64_t rest = length % tone_micros_numerator * timer_hz;
    return whole + (rest + tone_micros_numerator / 2) / tone_micros_numerator;
}

}  // namespace kubra::platform
