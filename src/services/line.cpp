// line.cpp -- the line rasteriser, whose minor step comes a quarter of the way early
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "services/services.h"

namespace kubra {
namespace {

// The game's coordinates are 16-bit; a line with an end beyond that range is not drawn,
// which also keeps the products below well inside 64 bits.
bool in_16_bits(int v) {
    return v >= -32768 && v <= 32767;
}

// The steps n (0 to `steps`) along the major axis, moving by `sign` (+1 or -1) from
// `start`, whose coordinate lies in [0, size): only those are worth drawing.
std::pair<std::int64_t, std::int64_t> steps_on_page(std::int64_t start, std::int64_t sign,
                                                    std::int64_t steps, std::int64_t size) {
    if (sign > 0) {
        return {std::max<std::int64_t>(0, -start), std::min(steps, size - 1 - start)};
    }
    return {std::max<std::int64_t>(0, start - (size - 1)), std::min(steps, start)};
}

}  // namespace

void Services::draw_line(int x1, int y1, int x2, int y2, int colour) {
    begin_service();
    if (!in_16_bits(x1) || !in_16_bits(y1) || !in_16_bits(x2) || !in_16_bits(y2)) {
        return;
    }
    // Drawn from the left end, so both directions give the same pixels.
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const std::int64_t dx = x2 - x1;
    const std::int64_t dy = std::llabs(static_cast<long long>(y2) - y1);
    const std::int64_t s = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);
    const std::uint8_t c = colour_number(colour);

    auto set = [&](std::int64_t x, std::int64_t y) {
        if (on_page(x, y)) {
            const auto row = static_cast<int>(y);
            canvas(row, row)[pixel_index(x, y)] = c;
        }
    };
    // The rounding offset is 3/4, not 1/2: the minor coordinate moves on once the exact
    // line is a quarter of the way to the next pixel.
    if (dy < dx) {
        const auto [first, last] = steps_on_page(x1, 1, dx, platform::screen_width);
        for (std::int64_t n = first; n <= last; ++n) {
            set(x1 + n, y1 + s * ((4 * n * dy + 3 * dx) / (4 * dx)));
        }
    } else if (dy > 0) {
        const auto [first, last] = steps_on_page(y1, s, dy, platform::screen_height);
        for (std::int64_t n = first; n <= last; ++n) {
            set(x1 + (4 * n * dx + 3 * dy) / (4 * dy), y1 + s * n);
        }
    } else {
        set(x1, y1);
    }
}

}  // namespace kubra
