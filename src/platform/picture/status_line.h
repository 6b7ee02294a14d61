// status_line.h -- a line of text the window adds under the picture, as a replay's time and speed
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/picture/picture.h"
#include "platform/picture/scaling.h"

namespace kubra::picture {

// Where text in the game's font goes: its top left pixel, and the size of a glyph's pixel.
struct TextPlace {
    int left = 0;
    int top = 0;
    int unit_w = 1;
    int unit_h = 1;
};

// Draws the glyphs of the text, eight by eight units each, in `ink`; the rest stays as it was.
void draw_text(const Pixels& target, const TextPlace& place, std::string_view text,
               std::uint32_t ink);

// The strip the line takes: in the black bar under the frame when it has room, else over the
// frame's bottom edge.
Rect status_strip(const Rect& frame, int target_height);

// Draws the text in the game's font on `box` across the strip, and returns the strip. It goes
// into the window only, never on a page.
Rect draw_status_line(const Rect& frame, std::string_view text, std::uint32_t ink,
                      std::uint32_t box, const Pixels& target);

}  // namespace kubra::picture
