// scenery.h -- the box picture drawn under the story screens
#pragma once

#include "state/game_state.h"

namespace kubra {

// Called by the story screens after they have set the scenery settings they need. Draws the
// box picture with the four scenery settings of gs; never presents.
void draw_scenery(GameState& gs, Services& sv);

}  // namespace kubra
