// tone.cpp -- the tone player: durations in timer periods, and its queue of one tone
#include <algorithm>
#include <cmath>

#include "services/services.h"

namespace kubra {
namespace {

// Enough for a tone of some weeks; longer durations are cut to it.
constexpr double longest_tone_units = 1 << 30;

}  // namespace

void Services::play_tone(int frequency, float duration_ticks) {
    begin_service();
    // Units of the tick, rounded half to even; the player sounds 1.5 periods a unit.
    const double units =
        static_cast<double>(platform::tone_units_per_tick) * static_cast<double>(duration_ticks);
    // The speaker's timer divides 1193182 Hz: no higher tone can sound.
    if (frequency <= 0 || frequency > platform::timer_hz || !(units > 0)) {
        return;
    }
    const auto rounded =
        static_cast<std::int64_t>(std::nearbyint(std::min(units, longest_tone_units)));
    const std::int64_t periods = platform::tone_periods_of_units(rounded);
    if (periods <= 0) {
        return;
    }
    // Wait while the queue is taken: a tone not yet started, or one with two or more
    // periods to go. The machine's wait may return early for a key, so it is asked again.
    while (machine_.now() < tone_queue_opens_) {
        machine_.wait(tone_queue_opens_);
    }
    const platform::Micros start = std::max(machine_.now(), tone_end_);
    tone_end_ = start + platform::tone_length(periods);
    tone_queue_opens_ = start + platform::tone_length(periods - 1);
    machine_.schedule_tone(frequency, start, tone_end_);
}

}  // namespace kubra
