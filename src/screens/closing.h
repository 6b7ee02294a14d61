// closing.h -- the two screens that end the program: quit and end of the demo
#pragma once

#include "state/game_state.h"

namespace kubra {

// Called by the title menu for "Quit" and Esc. Waits for a key, then ends the program.
[[noreturn]] void show_quit_screen(Services& sv);
// Called by level two when it is won. Waits for a key, then ends the program.
[[noreturn]] void show_demo_end_screen(Services& sv);

}  // namespace kubra
