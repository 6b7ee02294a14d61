// scaling.cpp -- where the picture stands in the window, and which page pixels each screen pixel
// shows
#include "platform/picture/scaling.h"

#include <algorithm>
#include <cstdint>

namespace kubra::picture {

Rect frame_in(int width, int height) {
    Rect frame{0, 0, std::max(width, 0), std::max(height, 0)};
    if (frame.w * 3 > frame.h * 4) {
        frame.w = frame.h * 4 / 3;
    } else {
        frame.h = frame.w * 3 / 4;
    }
    frame.x = (width - frame.w) / 2;
    frame.y = (height - frame.h) / 2;
    return frame;
}

std::vector<Tap> taps_for(int count, int length) {
    std::vector<Tap> taps(static_cast<std::size_t>(std::max(length, 0)));
    // In units of 1/count screen pixel, page pixel j spans [j * length, (j + 1) * length)
    // and screen pixel p spans [p * count, (p + 1) * count): exact integers throughout.
    const std::int64_t n = count;
    const std::int64_t l = length;
    for (std::int64_t p = 0; p < l; ++p) {
        const std::int64_t first = p * n / l;
        const std::int64_t boundary = (first + 1) * l;
        const std::int64_t covered_by_next = (p + 1) * n - boundary;
        Tap& tap = taps[static_cast<std::size_t>(p)];
        tap.first = static_cast<int>(first);
        if (covered_by_next > 0 && first + 1 < n) {
            // Rounded to the nearest weight; a screen pixel smaller than a page pixel (only
            // in a window below the page's size) takes the next one whole.
            tap.next_weight = static_cast<int>(
                std::min<std::int64_t>((covered_by_next * blend_whole + n / 2) / n, blend_whole));
        }
    }
    return taps;
}

Span screen_span(int count, int length, int first, int last) {
    if (count <= 0 || first >= last) {
        return {};
    }
    const std::int64_t n = count;
    const std::int64_t l = length;
    const auto begin = static_cast<int>(first * l / n);
    const auto end = static_cast<int>((last * l + n - 1) / n);
    return {std::clamp(begin, 0, length), std::clamp(end, 0, length)};
}

}  // namespace kubra::picture
