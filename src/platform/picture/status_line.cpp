// status_line.cpp -- a line of text in the game's font under the picture, or over its bottom edge
#include "platform/picture/status_line.h"

#include <algorithm>
#include <cstddef>

#include "services/font.h"

namespace kubra::picture {
namespace {

constexpr int glyph_size = 8;

// A glyph's pixel as a page pixel of the frame, at least one pixel of the target.
int unit_of(const Rect& frame) {
    // The remainder is dropped: a frame 1600 wide gives 5, one 1000 wide gives 3. Below 320 the
    // division gives 0, which would leave the glyphs without size and make draw_status_line divide
    // by zero.
    return std::max(1, frame.w / 320);
}

}  // namespace

void draw_text(const Pixels& target, const TextPlace& place, std::string_view text,
               std::uint32_t ink) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& glyph = glyph_of(text[i]);
        const int left = place.left + static_cast<int>(i) * glyph_size * place.unit_w;
        for (int row = 0; row < glyph_size; ++row) {
            for (int column = 0; column < glyph_size; ++column) {
                // The high bit of a glyph row is its leftmost column: column 0 tests 0x80, column
                // 7 tests 0x01.
                if ((glyph[static_cast<std::size_t>(row)] & (0x80u >> column)) != 0) {
                    fill_rect(target,
                              {left + column * place.unit_w, place.top + row * place.unit_h,
                               place.unit_w, place.unit_h},
                              ink);
                }
            }
        }
    }
}

Rect status_strip(const Rect& frame, int target_height) {
    // Eight units of glyph with two above and two below: 60 pixels at unit 5.
    const int height = (glyph_size + 4) * unit_of(frame);
    const int below = target_height - (frame.y + frame.h);
    const int top = below >= height ? frame.y + frame.h : frame.y + frame.h - height;
    return {frame.x, std::max(top, 0), frame.w, height};
}

Rect draw_status_line(const Rect& frame, std::string_view text, std::uint32_t ink,
                      std::uint32_t box, const Pixels& target) {
    const int unit = unit_of(frame);
    const Rect strip = status_strip(frame, target.height);
    fill_rect(target, strip, box);
    // One column fewer than fit, as the text starts a unit in from the left: 39 at a width of
    // 1600. Without the max, a frame under 8 pixels wide would turn -1 into a huge count.
    const auto columns = static_cast<std::size_t>(std::max(0, frame.w / (glyph_size * unit) - 1));
    draw_text(target, {strip.x + unit, strip.y + 2 * unit, unit, unit}, text.substr(0, columns),
              ink);
    // A strip moved down to row 0 can be taller than the target, so the returned one is cut at its
    // bottom.
    const int y1 = std::min(strip.y + strip.h, target.height);
    return {strip.x, strip.y, strip.w, y1 - strip.y};
}

}  // namespace kubra::picture
