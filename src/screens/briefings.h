// briefings.h -- the story screens shown once as each level is entered
#pragma once

#include "state/game_state.h"

namespace kubra {

// Called once as each level is entered, before its first set-up.
void show_level_one_briefing(GameState& gs, Services& sv);
void show_level_two_briefing(GameState& gs, Services& sv);

}  // namespace kubra
