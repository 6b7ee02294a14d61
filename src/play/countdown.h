// countdown.h -- level two's countdown, and its once-a-second step with the hazard's jump
#pragma once

#include "play/level_loop.h"
#include "play/level_state.h"
#include "state/game_state.h"

namespace kubra {

// Level two's once-a-second hook, run by the level loop after the enemy step: when
// ls.next_tick is due, jumps the hazard among rules.hazard_spots and counts a second down.
// Returns died, with death_kind set, when the hazard lands on the player or the time is up.
PlayOutcome step_hazard_and_countdown(GameState& gs, Services& sv, LevelState& ls,
                                      const LevelRules& rules);

// Counts time_left down by one and prints it in the top row. Never presents.
void tick_countdown(GameState& gs, Services& sv);

}  // namespace kubra
