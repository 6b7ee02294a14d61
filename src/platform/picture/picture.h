// picture.h -- the page drawn into a window's pixels, scaled into its frame
//
// Plain code over 32-bit pixels with 8-bit channels in any order: the desktop window, the
// browser's canvas and the headless runner's PNGs are drawn by it alike, and it is checked
// without any of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/machine.h"
#include "platform/picture/scaling.h"

namespace kubra::picture {

// Pixels of a target, row by row, `pitch` pixels from one row to the next.
struct Pixels {
    std::uint32_t* data = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// The colour a blend of two pixels gives, weight out of blend_whole for `b`. A colour blended
// with itself stays exactly as it is. Inline, as it runs for every pixel where page pixels meet.
inline std::uint32_t blend(std::uint32_t a, std::uint32_t b, int weight) {
    // Two channels at a time: each lane's product stays below 2^16, so none spills over.
    constexpr std::uint32_t lanes = 0x00FF00FFu;  // every other 8-bit channel
    const auto wb = static_cast<std::uint32_t>(weight);
    const std::uint32_t wa = blend_whole - wb;
    const std::uint32_t even = ((a & lanes) * wa + (b & lanes) * wb) >> 8 & lanes;
    const std::uint32_t odd = (((a >> 8) & lanes) * wa + ((b >> 8) & lanes) * wb) >> 8 & lanes;
    return even | odd << 8;
}

// Fills the part of `r` that lies on the target with one colour.
void fill_rect(const Pixels& target, const Rect& r, std::uint32_t colour);

class Picture {
  public:
    // Lays the frame out for a target of this size by the mode, whose pixels for the sixteen
    // colours are given. Called whenever the target or the mode changes.
    void set_target(const std::array<std::uint32_t, 16>& colours, int width, int height,
                    ScaleMode mode);

    Rect frame() const { return frame_; }
    std::uint32_t colour(int number) const { return colours_[static_cast<std::size_t>(number)]; }

    // The target's pixels that show page pixels [x, x + w) x [y, y + h).
    Rect screen_rect(const Rect& page_area) const;

    // Draws the black bars and the whole frame: each pixel once.
    void draw_all(const platform::Page& page, const Pixels& target);

    // Draws the screen pixels that show the page area, and returns them.
    Rect draw(const platform::Page& page, const Rect& page_area, const Pixels& target);

  private:
    // One page row scaled across screen columns [begin, end) of the frame, into `line`.
    void scale_row(const platform::Page& page, int row, int begin, int end,
                   std::vector<std::uint32_t>& line) const;

    std::array<std::uint32_t, 16> colours_{};
    Rect frame_;
    std::vector<Tap> column_taps_;
    std::vector<Tap> row_taps_;
    // Two scaled page rows, the one shown and the one blended into it; a screen row
    // that shows the same page rows as the one before reuses them.
    std::vector<std::uint32_t> line_;
    std::vector<std::uint32_t> next_line_;
};

}  // namespace kubra::picture
