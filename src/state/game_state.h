// game_state.h -- the one record of game-wide variables, shared by every routine of the game
#pragma once

#include <array>
#include <cstdint>

#include "services/services.h"

namespace kubra {

// leave_to_title: 1 while the main loop goes on playing, 2 once Esc has left a level.
enum class LeaveToTitle : std::int16_t { no = 1, yes = 2 };

// enemy_dir: forward, the coordinate on the enemy's axis grows; backward, it shrinks.
enum class EnemyDir : std::int16_t { forward = 1, backward = 2 };

// hazard_shown: yes once the hazard has been drawn, so that its next jump erases it first.
enum class HazardShown : std::int16_t { no = 0, yes = 1 };

// scenery_paint_background: yes paints the whole page before the picture is drawn; any
// other value leaves the page as it is.
enum class PaintBackground : std::int16_t { no = 0, yes = 2 };

// Entry 0 of the enemy and hazard tables is never used: enemies and spots count from 1.
using Table = std::array<std::int16_t, 7>;

struct GameState {
    std::int16_t lives = 0;
    std::int16_t level = 0;
    LeaveToTitle leave_to_title{};  // set by start-up
    std::int16_t menu_choice = 0;
    bool level_done = false;

    std::int16_t enemy_set = 0;  // whose patrol table is in force; the level's rules hand it on
    Table enemy_x{};
    Table enemy_y{};
    std::array<EnemyDir, 7> enemy_dir{};  // set by each level start
    std::array<bool, 7> enemy_ready{};

    Table hazard_x{};
    Table hazard_y{};
    std::int16_t hazard_spot = 0;
    HazardShown hazard_shown = HazardShown::no;
    std::int16_t time_left = 0;

    std::int16_t scenery_line_colour = 0;
    std::int16_t scenery_fill_colour = 0;
    std::int16_t scenery_background = 0;
    PaintBackground scenery_paint_background = PaintBackground::no;

    Sprite arrow_sprite;
    Sprite player_sprite;
    Sprite green_wall_sprite;
    Sprite diamond_sprite;
    Sprite enemy_sprite;
    Sprite splat_sprite;
    Sprite yellow_wall_sprite;
    Sprite hazard_sprite;
};

}  // namespace kubra
