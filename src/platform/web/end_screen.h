// end_screen.h -- what the canvas shows once the game has ended: there is no text mode to go
// back to, so it says so, and that a key plays again
#pragma once

#include "platform/machine.h"

namespace kubra::web {

// Light grey on black, in the game's font: "Kubra has ended." and "Press a key to play again."
platform::Page end_screen();

}  // namespace kubra::web
