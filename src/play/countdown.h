// countdown.h -- level two's once-a-second step: the jumping hazard and the countdown
#pragma once

#include "play/cell.h"
#include "play/level_state.h"
#include "state/game_state.h"

namespace kubra {

// Level two's once-a-second hook, run by the level loop after the enemy step: when
// ls.next_tick is due, jumps the hazard and counts a second down. Returns died, with
// death_kind set, when the hazard lands on the player or the time is up.
PlayOutcome run_second(GameState& gs, Services& sv, LevelState& ls);

// Moves the hazard to one of its six spots, chosen at random. Draws but never presents.
void jump_hazard(GameState& gs, Services& sv);

// The hazard's cell. Before the first jump after a set-up, hazard_spot 0 gives (0, 0):
// a cell the player never stands on, so nothing meets the hazard before it first lands.
Cell hazard_cell(const GameState& gs);

// Counts time_left down by one and prints it in the top row. Never presents.
void tick_countdown(GameState& gs, Services& sv);

}  // namespace kubra
