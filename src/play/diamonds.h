// diamonds.h -- diamonds on the field and their taking by the cell check
#pragma once

#include <span>

#include "play/cell.h"
#include "play/level_state.h"
#include "state/game_state.h"

namespace kubra {

struct Diamond {
    Cell cell;
    bool far = false;  // taking it leaves no diamond to take: the level is won at once
};

// Part of each level's check_cell: takes every diamond of the table, in its order, that is
// still present on the player's cell, with its tone, and erases it from the picture.
void take_diamonds(GameState& gs, Services& sv, LevelState& ls, std::span<const Diamond> diamonds);

// Part of each level's set-up: draws the diamonds, numbered from 1, in the order given.
void draw_diamonds(GameState& gs, Services& sv, std::span<const Diamond> diamonds,
                   std::span<const int> draw_order);

}  // namespace kubra
