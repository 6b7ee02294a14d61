// pause_banner.h -- "Paused" over the picture while the game stands still: no focus, or hidden
#pragma once

#include <cstdint>

#include "platform/picture/picture.h"
#include "platform/picture/scaling.h"

namespace kubra::picture {

// Draws "Paused" in the game's font, large, on a dark box with a thin rim in the middle of
// `frame`, and returns the pixels it covers. It goes into the window only, never on a page.
Rect draw_pause_banner(const Rect& frame, std::uint32_t text, std::uint32_t box,
                       const Pixels& target);

}  // namespace kubra::picture
