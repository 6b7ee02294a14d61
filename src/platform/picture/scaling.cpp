// scaling.cpp -- where the picture stands in the window, and which page pixels each screen pixel
// shows
#include "platform/picture/scaling.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/machine.h"

namespace kubra::picture {
namespace {

using platform::screen_height;
using platform::screen_width;

// The frame of `w` x `h` at the middle of width x height.
Rect centred(int width, int height, int w, int h) {
    return {(width - w) / 2, (height - h) / 2, w, h};
}

// The largest rectangle of shape across:down that fits, centred.
Rect shaped(int width, int height, int across, int down) {
    const int w = std::max(width, 0);
    const int h = std::max(height, 0);
    if (w * down > h * across) {
        return centred(width, height, h * across / down, h);
    }
    return centred(width, height, w, w * down / across);
}

// Page pixels `across` screen pixels wide and `down` tall.
struct Steps {
    int across = 1;
    int down = 1;
};

// Whether `a` is nearer 4:3 than `b`, whose pixels are 6:5 (tall to wide). Off by a factor
// either way counts the same, a picture too wide as one too tall: the larger of 5 * down and
// 6 * across over the smaller, compared without a division.
bool nearer_four_by_three(Steps a, Steps b) {
    const auto error = [](Steps s) {
        const int tall = 5 * s.down;
        const int wide = 6 * s.across;
        return std::pair{std::max(tall, wide), std::min(tall, wide)};
    };
    const auto [a_high, a_low] = error(a);
    const auto [b_high, b_low] = error(b);
    return a_high * b_low < b_high * a_low;
}

Rect whole_steps(int width, int height) {
    const int most_across = width / screen_width;
    const int most_down = height / screen_height;
    if (most_across < 1 || most_down < 1) {
        return shaped(width, height, 4, 3);
    }
    Steps best;
    for (int across = 1; across <= most_across; ++across) {
        for (int down = 1; down <= most_down; ++down) {
            const Steps s{across, down};
            if (nearer_four_by_three(s, best) ||
                (!nearer_four_by_three(best, s) && across * down > best.across * best.down)) {
                best = s;
            }
        }
    }
    return centred(width, height, best.across * screen_width, best.down * screen_height);
}

}  // namespace

std::optional<ScaleMode> parse_scale_mode(std::string_view word) {
    if (word == "sharp") {
        return ScaleMode::sharp;
    }
    if (word == "integer") {
        return ScaleMode::integer;
    }
    if (word == "square") {
        return ScaleMode::square;
    }
    return std::nullopt;
}

Rect frame_in(int width, int height, ScaleMode mode) {
    switch (mode) {
        case ScaleMode::integer:
            return whole_steps(width, height);
        case ScaleMode::square:
            return shaped(width, height, screen_width, screen_height);
        case ScaleMode::sharp:
            break;
    }
    return shaped(width, height, 4, 3);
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
