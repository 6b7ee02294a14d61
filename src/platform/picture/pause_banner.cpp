// pause_banner.cpp -- "Paused" over the picture while the game stands still: no focus, or hidden
#include "platform/picture/pause_banner.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "services/font.h"

namespace kubra::picture {
namespace {

constexpr std::string_view banner_text = "Paused";
constexpr int glyph_size = 8;

void fill(const Pixels& target, const Rect& r, std::uint32_t colour) {
    const int x0 = std::max(r.x, 0);
    const int x1 = std::min(r.x + r.w, target.width);
    for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, target.height); ++y) {
        if (x1 > x0) {
            std::fill_n(target.data + static_cast<std::ptrdiff_t>(y) * target.pitch + x0, x1 - x0,
                        colour);
        }
    }
}

}  // namespace

Rect draw_pause_banner(const Rect& frame, std::uint32_t text, std::uint32_t box,
                       const Pixels& target) {
    // A glyph's pixel is two page pixels wide, and as much taller as the page's own pixels.
    const int unit_w = std::max(1, frame.w / 160);
    const int unit_h = std::max(1, unit_w * 6 / 5);
    const int text_w = static_cast<int>(banner_text.size()) * glyph_size * unit_w;
    const int text_h = glyph_size * unit_h;
    const int pad_w = 4 * unit_w;
    const int pad_h = 3 * unit_h;
    const Rect banner{frame.x + (frame.w - text_w) / 2 - pad_w,
                      frame.y + (frame.h - text_h) / 2 - pad_h, text_w + 2 * pad_w,
                      text_h + 2 * pad_h};
    fill(target, banner, text);
    const int rim = std::max(1, unit_w / 3);
    fill(target, {banner.x + rim, banner.y + rim, banner.w - 2 * rim, banner.h - 2 * rim}, box);

    const int left = banner.x + pad_w;
    const int top = banner.y + pad_h;
    for (std::size_t i = 0; i < banner_text.size(); ++i) {
        const Glyph& glyph = glyph_of(banner_text[i]);
        for (int row = 0; row < glyph_size; ++row) {
            for (int column = 0; column < glyph_size; ++column) {
                if ((glyph[static_cast<std::size_t>(row)] & (0x80u >> column)) != 0) {
                    fill(target,
                         {left + (static_cast<int>(i) * glyph_size + column) * unit_w,
                          top + row * unit_h, unit_w, unit_h},
                         text);
                }
            }
        }
    }
    const int x0 = std::max(banner.x, 0);
    const int y0 = std::max(banner.y, 0);
    return {x0, y0, std::min(banner.x + banner.w, target.width) - x0,
            std::min(banner.y + banner.h, target.height) - y0};
}

}  // namespace kubra::picture
