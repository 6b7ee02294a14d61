// patrol.h -- the enemies' walk back and forth along their lines
#pragma once

#include "shell/game_state.h"

namespace kubra {

// Called by the level loop whenever the enemy timer is due. Moves every enemy of
// gs.enemy_set's patrol table one cell and presents after each; the loop tests for a hit
// on the player afterwards.
void step_enemies(GameState& gs, Services& sv);

}  // namespace kubra
