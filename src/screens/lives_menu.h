// lives_menu.h -- the menu after a lost life: "Continue" or "Give Up"
#pragma once

#include "state/game_state.h"

namespace kubra {

// Called by the death sequence with at least one life left. Returns only on Continue;
// Give Up and Esc end the program.
void show_lives_menu(GameState& gs, Services& sv);

}  // namespace kubra
