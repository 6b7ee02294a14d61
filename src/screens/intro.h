// intro.h -- the two pages of the intro story
#pragma once

#include "state/game_state.h"

namespace kubra {

// Called by run_title_menu for "Intro"; returns with the drawing page cleared.
void show_intro(GameState& gs, Services& sv);

}  // namespace kubra
