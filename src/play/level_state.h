// level_state.h -- what one level keeps while it runs, set afresh by each set-up
#pragma once

#include <array>
#include <cstdint>

namespace kubra {

enum class DiamondState : std::int16_t { present = 1, taken = 2 };

// Why the player died; each has its own picture in the death sequence.
enum class DeathKind : std::int16_t { enemy = 1, hazard = 2, time = 3 };

// Both levels keep the same names; level one never uses next_tick and only ever dies by
// an enemy.
struct LevelState {
    std::int16_t player_x = 0;
    std::int16_t player_y = 0;
    std::int16_t diamonds_left = 0;
    std::array<DiamondState, 5> diamond_state{};  // diamond n in entry n - 1
    bool blocked = false;
    float next_enemy_step = 0.0f;
    float next_tick = 0.0f;
    DeathKind death_kind = DeathKind::enemy;
};

// How a step of play ended: on with the loop, or out of it for the level routine.
enum class PlayOutcome {
    go_on,
    died,  // death_kind says how; play_level runs the death sequence
    left,  // Esc: leave_to_title is 2
    won,   // diamonds_left reached 0: level_done is yes and level raised
};

}  // namespace kubra
