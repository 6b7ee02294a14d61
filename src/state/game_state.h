// game_state.h -- the one record of game-wide variables, shared by every routine of the game
#pragma once

#include <array>
#include <cstdint>

#include "services/services.h"

namespace kubra {

// Entry 0 of the enemy and hazard tables is never used: enemies and spots count from 1.
using Table = std::array<std::int16_t, 7>;

struct GameState {
    std::int16_t lives = 0;
    std::int16_t level = 0;
    std::int16_t leave_to_title = 0;
    std::int16_t menu_choice = 0;
    bool level_done = false;

    std::int16_t enemy_set = 0;
    Table enemy_x{};
    Table enemy_y{};
    Table enemy_dir{};
    std::array<bool, 7> enemy_ready{};

    Table hazard_x{};
    Table hazard_y{};
    std::int16_t hazard_spot = 0;
    std::int16_t hazard_shown = 0;
    std::int16_t time_left = 0;

    std::int16_t scenery_line_colour = 0;
    std::int16_t scenery_fill_colour = 0;
    std::int16_t scenery_background = 0;
    std::int16_t scenery_paint_background = 0;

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
