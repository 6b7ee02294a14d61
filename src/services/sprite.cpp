// sprite.cpp -- sprite capture and exclusive-or blits
#include <algorithm>
#include <cstring>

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
    if (first_row > last_row || first_column > last_column) {
        return;
    }
    platform::Page& page = canvas(static_cast<int>(y + first_row), static_cast<int>(y + last_row));
    // Eight pixels at a time where a row of the sprite has them: the game puts two sprites
    // on the page at every enemy's step.
    constexpr std::uint64_t low_bits = 0x0F0F0F0F0F0F0F0F;
    const auto width = static_cast<std::size_t>(last_column - first_column + 1);
    for (std::int64_t row = first_row; row <= last_row; ++row) {
        const std::uint8_t* from =
            sprite.pixels.data() + static_cast<std::size_t>(row * sprite.width + first_column);
        std::uint8_t* to = page.data() + pixel_index(x + first_column, y + row);
        std::size_t i = 0;
        for (; i + 8 <= width; i += 8) {
            std::uint64_t on_page = 0;
            std::uint64_t in_sprite = 0;
            std::memcpy(&on_page, to + i, 8);
            std::memcpy(&in_sprite, from + i, 8);
            on_page ^= in_sprite & low_bits;
            std::memcpy(to + i, &on_page, 8);
        }
        for (; i < width; ++i) {
            to[i] ^= colour_number(from[i]);
        }
    }
}

}  // namespace kubra
