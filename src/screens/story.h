// story.h -- the intro story, the two level briefings and the scenery picture under them
#pragma once

#include "shell/game_state.h"

namespace kubra {

// The scenery_paint_background value that paints the whole page before the picture is drawn.
constexpr int paint_scenery_background = 2;

// Draws the box picture with the four scenery settings of gs; never presents.
void draw_scenery(GameState& gs, Services& sv);
// Called by run_title_menu for "Intro"; returns with the drawing page cleared.
void show_intro(GameState& gs, Services& sv);
// Called once as each level is entered, before its first set-up.
void show_level_one_briefing(GameState& gs, Services& sv);
void show_level_two_briefing(GameState& gs, Services& sv);

}  // namespace kubra
