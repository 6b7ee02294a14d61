// tone.cpp -- the tone player: durations in timer periods, and its queue of one tone
#include <algorithm>
#include <cmath>

#include "services/services.h"

namespace kubra {
namespace {

// The player counts periods of the timer divided by 2048.
constexpr std::int64_t period_timer_counts = 2048;
// Enough for a tone of some weeks; longer durations are cut to it.
constexpr double longest_tone_units = 1 << 30;

// The machine time taken by `periods` periods, rounded to the nearest microsecond.
platform::Micros period_micros(std::int64_t periods) {
    const std::int64_t numerator = periods * period_timer_counts * 1'000'000;
    return (2 * numerator + timer_hz) / (2 * timer_hz);
}

}  // namespace

void Services::play_tone(int frequency, float duration_ticks) {
    begin_service();
    // 22 units per tick, rounded half to even; the player sounds for 1.5 periods per unit.
    const double units = 22.0 * static_cast<double>(duration_ticks);
    // The speaker's timer divides 1193182 Hz: no higher tone can sound.
    if (frequency <= 0 || frequency > timer_hz || !(units > 0)) {
        return;
    }
    const auto rounded =
        static_cast<std::int64_t>(std::nearbyint(std::min(units, longest_tone_units)));
    const std::int64_t periods = rounded * 3 / 2;
    if (periods <= 0) {
        return;
    }
    // Wait while the queue is taken: a tone not yet started, or one with two or more
    // periods to go. The machine's wait may return early for a key, so it is asked again.
    while (machine_.now() < tone_queue_opens_) {
        machine_.wait(tone_queue_opens_);
    }
    const platform::Micros start = std::max(machine_.now(), tone_end_);
    tone_end_ = start + period_micros(periods);
    tone_queue_opens_ = start + period_micros(periods - 1);
    machine_.schedule_tone(frequency, start, tone_end_);
}

}  // namespace kubra
