// clock_target.h -- when a target on the seconds-since-midnight clock is due
#pragma once

namespace kubra {

// A timer is a target, a clock reading plus its period, due once a reading reaches it.
// The clock starts again from 0 at midnight, so a target taken just before midnight may
// lie above every later reading. A reading more than half a day below the target can only
// come after midnight: it is held against the target moved back by a day, so that no
// timer, wait or countdown stalls at midnight, nor ends early there.
inline bool is_due(float now, float target) {
    constexpr float day = 86400.0f;
    constexpr float half_day = 43200.0f;
    if (target - now > half_day) {
        return now >= target - day;
    }
    return now >= target;
}

}  // namespace kubra
