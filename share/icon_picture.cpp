// icon_picture.cpp -- the game's icon: the field's table scaled up by whole squares
#include "icon_picture.h"

#include <cstddef>

namespace kubra::icon {

// The remainder test alone would let 0 and negative multiples through.
bool drawable_size(int size) {
    return size >= field_size && size <= 32 * field_size && size % field_size == 0;
}

std::vector<std::uint8_t> icon_picture(int size) {
    // At least 1 for a drawable size; below 32 it would be 0 and the divisions below would fail.
    // At size 64, rows 0 and 1 both read field row 0.
    const int scale = size / field_size;
    std::vector<std::uint8_t> icon;
    icon.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        const std::string_view row = field_rows[static_cast<std::size_t>(y / scale)];
        for (int x = 0; x < size; ++x) {
            icon.push_back(colour_of_digit(row[static_cast<std::size_t>(x / scale)]));
        }
    }
    return icon;
}

}  // namespace kubra::icon
