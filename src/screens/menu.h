// menu.h -- the arrow-pointer menu selector and the key waits
#pragma once

#include "state/game_state.h"

namespace kubra {

enum class EscAction { quit_screen, end_program };

// Called by the title menu and the lives menu after they have drawn and presented their
// lines. Returns on Enter or Space with gs.menu_choice holding the line; Esc never returns.
void run_menu_selector(GameState& gs, Services& sv, int first_choice, int last_choice,
                       EscAction esc);

// Prints "    Press any key to continue" in white (15), presents, and waits for any key.
void wait_any_key(Services& sv);
// Waits for any key and drops it.
void wait_for_key(Services& sv);
// Waits for Space, dropping every other key.
void wait_for_space(Services& sv);

}  // namespace kubra
