// replay_pace.cpp -- the replay's game time against the real clock, at its speed
#include "platform/script/replay_pace.h"

#include <algorithm>

namespace kubra::script {

// Places game time on the real clock from a base pair and the speed. The division rounds up, so a
// moment after the base is not due early: 10 microseconds at x4 take (10 + 3) / 4 = 3. faster
// moves the base through resume before doubling, so time already played keeps its old pace.
Micros ReplayPace::real_due(Micros game) const {
    return base_real_ + (game - base_game_ + speed_ - 1) / speed_;
}

void ReplayPace::faster(Micros game_now, Micros real_now) {
    resume(game_now, real_now);
    speed_ = std::min(speed_ * 2, fastest);
}

Micros ReplayPace::back_from(Micros game_now) {
    return std::max<Micros>(0, game_now - step_back);
}

void ReplayPace::resume(Micros game_now, Micros real_now) {
    seek_to_.reset();
    base_game_ = game_now;
    base_real_ = real_now;
}

std::string ReplayPace::line(Micros game_now, std::string_view outcome) const {
    // Cuts to tenths without rounding: 12390000 shows as 12.3.
    const Micros tenths = game_now / (micros_per_second / 10);
    std::string text = "replay " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) +
                       " s  x" + std::to_string(speed_);
    if (!outcome.empty()) {
        text += "  " + std::string(outcome);
    }
    return text;
}

}  // namespace kubra::script
