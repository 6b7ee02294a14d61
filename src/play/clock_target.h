// clock_target.h -- when a target on the seconds-since-midnight clock is due
#pragma once

namespace kubra {

// A timer is a target, a clock reading plus its period, due once a reading reaches it.
// The clock starts again from 0 at midnight, so a target taken just before midnight lies
// above every later reading; a reading more than half a day below the target can only
// come after midnight, and counts as past it. No timer, wait or countdown stalls there.
inline bool is_due(float now, float target) {
    constexpr float half_day = 43200.0f;
    return now >= target || target - now > half_day;
}

}  // namespace kubra
