// title_menu.h -- the title menu and the instructions screen
#pragma once

#include "state/game_state.h"

namespace kubra {

// Called by run_game. Returns only after "Play game", with gs.level 1 and a blank screen.
void run_title_menu(GameState& gs, Services& sv);
// Called by run_title_menu for "Instructions".
void show_instructions(GameState& gs, Services& sv);

}  // namespace kubra
