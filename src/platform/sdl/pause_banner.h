// pause_banner.h -- "Paused" over the picture while the window has lost the keyboard focus
#pragma once

#include <cstdint>

#include "platform/sdl/picture.h"
#include "platform/sdl/scaling.h"

namespace kubra::sdl {

// Draws "Paused" in the game's font, large, on a dark box with a thin rim in the middle of
// `frame`, and returns the pixels it covers. It goes into the window only, never on a page.
Rect draw_pause_banner(const Rect& frame, std::uint32_t text, std::uint32_t box,
                       const Pixels& target);

}  // namespace kubra::sdl
