// hazard.h -- level two's jumping hazard: its jump among the level's spots, and its cell
#pragma once

#include <span>

#include "play/cell.h"
#include "state/game_state.h"

namespace kubra {

// Called by level two's once-a-second step. Writes the spots, 1 to 6, into gs.hazard_x and
// gs.hazard_y and moves the hazard to one of them, chosen at random. Draws but never presents.
void jump_hazard(GameState& gs, Services& sv, std::span<const Cell> spots);

// The hazard's cell. Before the first jump after a set-up, hazard_spot 0 gives (0, 0):
// a cell the player never stands on, so nothing meets the hazard before it first lands.
Cell hazard_cell(const GameState& gs);

}  // namespace kubra
