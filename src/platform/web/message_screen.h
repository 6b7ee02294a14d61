// message_screen.h -- what the canvas shows where there is no game to show: there is no text
// mode to go back to, so the page says so in the game's font
#pragma once

#include <string_view>

#include "platform/machine.h"

namespace kubra::web {

// Two lines of light grey on black, centred: "Kubra has ended." over "Press a key to play
// again.", for one. Each line holds 40 characters at most.
platform::Page message_screen(std::string_view first, std::string_view second);

}  // namespace kubra::web
