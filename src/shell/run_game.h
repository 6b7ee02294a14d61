// run_game.h -- the program's entry: start-up, then the main loop from the title menu to the levels
#pragma once

#include "state/game_state.h"

namespace kubra {

// Called by each platform's main with a fresh GameState. Never returns: every way out
// of the game is end_program, which leaves through the machine.
[[noreturn]] void run_game(GameState& gs, Services& sv);

}  // namespace kubra
