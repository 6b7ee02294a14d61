// replay_pace.h -- a replay watched in real time: its speed, and its seeks back by re-simulation
//
// The game's time runs at the speed (x1, x2, x4, x8) against the machine's real clock, from the
// moment the speed last changed. Going back replays the game from its start on the virtual clock,
// as fast as it runs, up to the time sought, and shows it from there. The window and the page
// pace their replays by it; the keys that steer it are Space, Right, Left and Esc.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/script/seconds.h"

namespace kubra::script {

class ReplayPace {
  public:
    static constexpr int fastest = 8;
    static constexpr Micros step_back = 10 * micros_per_second;

    // The real time at which the game's time `game` is due.
    Micros real_due(Micros game) const;

    // Right: doubles the speed up to x8, from the game's time and the real time now.
    void faster(Micros game_now, Micros real_now);
    int speed() const { return speed_; }

    // Left: the time to go back to, ten seconds before `game_now` or the start.
    static Micros back_from(Micros game_now);
    // The replay starts again and runs without waiting up to `target`.
    void seek(Micros target) { seek_to_ = target; }
    // Whether the replay is still on its way to the time sought, at the game's time `game`.
    bool seeking(Micros game) const { return seek_to_ && game < *seek_to_; }
    // Whether the game's time `game` has reached the time sought: the replay is then to resume.
    bool sought(Micros game) const { return seek_to_ && game >= *seek_to_; }
    // Shown from here on at the pace of the real clock: the seek is over.
    void resume(Micros game_now, Micros real_now);

    // Tones sound only in real time: at x1 and not while seeking.
    bool sounding() const { return speed_ == 1 && !seek_to_; }

    // The line under the picture: "replay 12.3 s  x2", and the outcome once there is one.
    std::string line(Micros game_now, std::string_view outcome) const;

  private:
    int speed_ = 1;
    Micros base_game_ = 0;
    Micros base_real_ = 0;
    std::optional<Micros> seek_to_;
};

}  // namespace kubra::script
