// levels.h -- the two levels, as run_game calls them
#pragma once

#include "state/game_state.h"

namespace kubra {

// Returns after the level is won (gs.level 2) or after Esc (gs.leave_to_title 2).
void play_level_one(GameState& gs, Services& sv);
// Returns only after Esc (gs.leave_to_title 2); winning ends the program.
void play_level_two(GameState& gs, Services& sv);

}  // namespace kubra
