// pause_banner.cpp -- "Paused" over the picture while the game stands still: no focus, or hidden
#include "platform/picture/pause_banner.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/picture/status_line.h"

namespace kubra::picture {
namespace {

constexpr std::string_view banner_text = "Paused";
constexpr int glyph_size = 8;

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
    fill_rect(target, banner, text);
    const int rim = std::max(1, unit_w / 3);
    fill_rect(target, {banner.x + rim, banner.y + rim, banner.w - 2 * rim, banner.h - 2 * rim},
              box);

    draw_text(target, {banner.x + pad_w, banner.y + pad_h, unit_w, unit_h}, banner_text, text);
    const int x0 = std::max(banner.x, 0);
    const int y0 = std::max(banner.y, 0);
    return {x0, y0, std::min(banner.x + banner.w, target.width) - x0,
            std::min(banner.y + banner.h, target.height) - y0};
}

}  // namespace kubra::picture
