// patrol.h -- the enemies' walk back and forth along their lines
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "play/cell.h"
#include "state/game_state.h"

namespace kubra {

enum class Axis { x, y };

// One line of a level's patrol table. An enemy walks along its axis between its two turning
// coordinates: forward (enemy_dir 1) out to enemy_far, backward (enemy_dir 2) back to
// enemy_near. It starts at its near end, so the turning tests, which test for equality,
// always meet it.
struct Patrol {
    Axis axis;
    std::int16_t enemy_near;
    std::int16_t enemy_far;
};

// Called by the level loop whenever the enemy timer is due, with the patrol table of the
// level being played (gs.enemy_set's): enemies 1 to patrols.size() take part. Moves each of
// them one cell and presents after each; the loop tests for a hit on the player afterwards.
void step_enemies(GameState& gs, Services& sv, std::span<const Patrol> patrols);

// For a level's set-up: enemies 1, 2, ... on their start cells, moving forward.
void place_enemies(GameState& gs, std::span<const Cell> starts);
// For a level's set-up: draws enemies 1 to count where they stand.
void draw_enemies(GameState& gs, Services& sv, std::size_t count);

}  // namespace kubra
