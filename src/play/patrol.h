// patrol.h -- the enemies' walk back and forth along their lines
#pragma once

#include <cstddef>
#include <span>

#include "play/cell.h"
#include "state/game_state.h"

namespace kubra {

// Called by the level loop whenever the enemy timer is due. Moves every enemy of
// gs.enemy_set's patrol table one cell and presents after each; the loop tests for a hit
// on the player afterwards.
void step_enemies(GameState& gs, Services& sv);

// For a level's set-up: enemies 1, 2, ... on their start cells, moving forward.
void place_enemies(GameState& gs, std::span<const Cell> starts);
// For a level's set-up: draws enemies 1 to count where they stand.
void draw_enemies(GameState& gs, Services& sv, std::size_t count);

}  // namespace kubra
