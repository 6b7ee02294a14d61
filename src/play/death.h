// death.h -- the death sequence and the one-second pause in it
#pragma once

#include "play/level_state.h"
#include "state/game_state.h"

namespace kubra {

// Called by play_level when the loop ends in a death. Shows the death by
// ls.death_kind, takes a life and, with lives left, shows the lives menu; returns after
// Continue, for the level to start over from its set-up. The last life ends the program.
void run_death_sequence(GameState& gs, Services& sv, const LevelState& ls);

// Returns one second after it was called. Reads no keys: those pressed meanwhile stay for
// the next poll_key.
void wait_one_second(Services& sv);

}  // namespace kubra
