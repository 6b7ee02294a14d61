// sprite.cpp -- sprite capture and exclusive-or blits
#include <algorithm>
#include <utility>

#include "services/services.h"

namespace kubra {

Sprite Services::capture_sprite(int x1, int y1, int x2, int y2) {
    begin_service();
    if (x1 > x2) {
        std::swap(x1, x2);
    }
    if (y1 > y2) {
        std::swap(y1, y2);
    }
    // Only the part of the rectangle on the page is taken.
    const int left = std::max(x1, 0);
    const int right = std::min(x2, platform::screen_width - 1);
    const int top = std::max(y1, 0);
    const int bottom = std::min(y2, platform::screen_height - 1);
    Sprite sprite;
    if (left > right || top > bottom) {
        return sprite;
    }
    sprite.width = right - left + 1;
    sprite.height = bottom - top + 1;
    sprite.pixels.reserve(static_cast<std::size_t>(sprite.width * sprite.height));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            sprite.pixels.push_back(canvas()[pixel_index(x, y)]);
        }
    }
    return sprite;
}

void Services::xor_sprite(const Sprite& sprite, int x, int y) {
    begin_service();
    if (sprite.width <= 0 || sprite.height <= 0 ||
        sprite.pixels.size() <
            static_cast<std::size_t>(sprite.width) * static_cast<std::size_t>(sprite.height)) {
        return;
    }
    // The part of the sprite that would fall off the page is left out.
    const std::int64_t first_column = std::max<std::int64_t>(0, -std::int64_t{x});
    const std::int64_t last_column =
        std::min<std::int64_t>(sprite.width, std::int64_t{platform::screen_width} - x) - 1;
    const std::int64_t first_row = std::max<std::int64_t>(0, -std::int64_t{y});
    const std::int64_t last_row =
        std::min<std::int64_t>(sprite.height, std::int64_t{platform::screen_height} - y) - 1;
    for (std::int64_t row = first_row; row <= last_row; ++row) {
        for (std::int64_t column = first_column; column <= last_column; ++column) {
            const auto from = static_cast<std::size_t>(row * sprite.width + column);
            canvas()[pixel_index(x + column, y + row)] ^= colour_number(sprite.pixels[from]);
        }
    }
}

}  // namespace kubra
