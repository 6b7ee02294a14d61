// sprite.cpp -- sprite capture and exclusive-or blits
#include <algorithm>

#include "services/services.h"

namespace kubra {

Sprite Services::capture_sprite(int x1, int y1, int x2, int y2) {
    begin_service();
    // Only the part of the rectangle on the page is taken.
    const Span area = on_page_part(x1, y1, x2, y2);
    Sprite sprite;
    if (area.left > area.right || area.top > area.bottom) {
        return sprite;
    }
    sprite.width = area.right - area.left + 1;
    sprite.height = area.bottom - area.top + 1;
    sprite.pixels.reserve(static_cast<std::size_t>(sprite.width * sprite.height));
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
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
