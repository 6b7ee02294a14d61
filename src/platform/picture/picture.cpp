// picture.cpp -- the page drawn into a window's pixels, scaled into its frame
#include "platform/picture/picture.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace kubra::picture {

// Clips the rectangle to the target, so one partly or wholly outside is allowed: x = -5 with w =
// 20 fills columns 0 to 14. The pitch counts pixels, not bytes, as the data pointer is to 32-bit
// pixels.
void fill_rect(const Pixels& target, const Rect& r, std::uint32_t colour) {
    const int x0 = std::max(r.x, 0);
    const int x1 = std::min(r.x + r.w, target.width);
    for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, target.height); ++y) {
        if (x1 > x0) {
            std::fill_n(target.data + static_cast<std::ptrdiff_t>(y) * target.pitch + x0, x1 - x0,
                        colour);
        }
    }
}

namespace {

using platform::screen_height;
using platform::screen_width;

// Fills rows [top, bottom) of the target from column `left` to `right`.
void fill_rows(const Pixels& target, int top, int bottom, int left, int right,
               std::uint32_t colour) {
    // Nothing is clipped here, unlike in fill_rect: the caller keeps both ranges inside the
    // target. An empty range of rows draws nothing.
    for (int y = top; y < bottom; ++y) {
        std::fill_n(target.data + static_cast<std::ptrdiff_t>(y) * target.pitch + left,
                    right - left, colour);
    }
}

// Whether page rows `row` and `row + 1` hold the same pixels.
bool same_rows(const platform::Page& page, int row) {
    // Reads the row below too, so `row` must not be the page's last.
    const auto* first = page.data() + static_cast<std::ptrdiff_t>(row) * screen_width;
    return std::equal(first, first + screen_width, first + screen_width);
}

}  // namespace

// Must run before any drawing, and again when the colours, size or mode change: the other methods
// rely on the frame and taps worked out here.
void Picture::set_target(const std::array<std::uint32_t, 16>& colours, int width, int height,
                         ScaleMode mode) {
    colours_ = colours;
    frame_ = frame_in(width, height, mode);
    column_taps_ = taps_for(screen_width, frame_.w);
    row_taps_ = taps_for(screen_height, frame_.h);
    // As wide as the whole frame, so the scaled part of a row fits whatever area is drawn.
    line_.resize(static_cast<std::size_t>(frame_.w));
    next_line_.resize(static_cast<std::size_t>(frame_.w));
}

Rect Picture::screen_rect(const Rect& page_area) const {
    // The spans count from the frame's corner; adding the frame's position turns them into target
    // pixels.
    const Span columns =
        screen_span(screen_width, frame_.w, page_area.x, page_area.x + page_area.w);
    const Span rows = screen_span(screen_height, frame_.h, page_area.y, page_area.y + page_area.h);
    return {frame_.x + columns.begin, frame_.y + rows.begin, columns.end - columns.begin,
            rows.end - rows.begin};
}

void Picture::draw_all(const platform::Page& page, const Pixels& target) {
    const int frame_bottom = frame_.y + frame_.h;
    const int frame_right = frame_.x + frame_.w;
    // Four strips in colour 0 surround the frame: above, left, right and below.
    fill_rows(target, 0, frame_.y, 0, target.width, colours_[0]);
    fill_rows(target, frame_.y, frame_bottom, 0, frame_.x, colours_[0]);
    fill_rows(target, frame_.y, frame_bottom, frame_right, target.width, colours_[0]);
    fill_rows(target, frame_bottom, target.height, 0, target.width, colours_[0]);
    draw(page, {0, 0, screen_width, screen_height}, target);
}

// Scales in two passes, first along each page row into a line buffer, then between two such lines.
// The target must have the size given to set_target, as nothing is clipped here.
Rect Picture::draw(const platform::Page& page, const Rect& page_area, const Pixels& target) {
    const Rect area = screen_rect(page_area);
    if (area.w <= 0 || area.h <= 0) {
        return {};
    }
    const int begin = area.x - frame_.x;
    const int end = begin + area.w;
    // The page rows the two buffers hold, -1 for none: what an earlier call left may be of another
    // page or other columns.
    int line_row = -1;
    int next_row = -1;
    for (int y = area.y - frame_.y; y < area.y - frame_.y + area.h; ++y) {
        const Tap tap = row_taps_[static_cast<std::size_t>(y)];
        // Going down the frame, the lower row of one blend becomes the upper row of a later one.
        // With differing rows blended at first = 4, 4, 5, rows 4 and 5 are scaled once, then only
        // row 6 is new.
        if (tap.first == next_row) {
            std::swap(line_, next_line_);
            std::swap(line_row, next_row);
        }
        if (tap.first != line_row) {
            // The next page row, when equal to the one scaled, is scaled already.
            if (line_row < 0 || tap.first != line_row + 1 || !same_rows(page, line_row)) {
                scale_row(page, tap.first, begin, end, line_);
            }
            line_row = tap.first;
        }
        std::uint32_t* out =
            target.data + static_cast<std::ptrdiff_t>(frame_.y + y) * target.pitch + area.x;
        // A row blended with an equal one is itself (most rows of a page with a plain
        // background): a copy, which costs far less than a blend.
        if (tap.next_weight == 0 || same_rows(page, tap.first)) {
            std::copy_n(line_.begin(), area.w, out);
            continue;
        }
        if (tap.first + 1 != next_row) {
            scale_row(page, tap.first + 1, begin, end, next_line_);
            next_row = tap.first + 1;
        }
        for (std::size_t i = 0; i < static_cast<std::size_t>(area.w); ++i) {
            out[i] = blend(line_[i], next_line_[i], tap.next_weight);
        }
    }
    return area;
}

// `begin` and `end` are frame columns, but the result starts at line[0], which is why draw copies
// from the buffer's front.
void Picture::scale_row(const platform::Page& page, int row, int begin, int end,
                        std::vector<std::uint32_t>& line) const {
    const std::uint8_t* colours = page.data() + static_cast<std::ptrdiff_t>(row) * screen_width;
    std::uint32_t* out = line.data();
    for (int x = begin; x < end; ++x) {
        const Tap tap = column_taps_[static_cast<std::size_t>(x)];
        // The mask keeps the index within the sixteen colours: 18 gives colour 2.
        const std::uint32_t c = colours_[colours[tap.first] & 15u];
        *out++ = tap.next_weight == 0
                     ? c
                     : blend(c, colours_[colours[tap.first + 1] & 15u], tap.next_weight);
    }
}

}  // namespace kubra::picture
