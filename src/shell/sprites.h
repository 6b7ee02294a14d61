// sprites.h -- the eight sprites, drawn and captured once at start-up
#pragma once

#include "state/game_state.h"

namespace kubra {

// Called by run_game after set_screen_mode and clear_screen. Leaves the drawing page
// cleared and never presents it.
void build_sprites(GameState& gs, Services& sv);

}  // namespace kubra
