// icon_picture.h -- the game's icon: a corner of a maze drawn with the game's own sprites
//
// The field is a table of colour numbers (icon_field.cpp, which kubra-make-icon draws); the
// window's icon and the installed icons (kubra-write-icon) are that one picture scaled up.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kubra::icon {

// The field is 32 game pixels a side; an icon is a whole multiple.
constexpr int field_size = 32;

// The field row by row, a pixel a character: its colour number as a hex digit, black as
// '.' so that the shapes stand out.
extern const std::array<std::string_view, field_size> field_rows;

// A colour number as the table writes it, and back (a character that is none gives 0).
constexpr char colour_digit(std::uint8_t colour) {
    return colour == 0 ? '.' : "0123456789abcdef"[colour & 15u];
}
constexpr std::uint8_t colour_of_digit(char digit) {
    if (digit >= '1' && digit <= '9') {
        return static_cast<std::uint8_t>(digit - '0');
    }
    if (digit >= 'a' && digit <= 'f') {
        return static_cast<std::uint8_t>(digit - 'a' + 10);
    }
    return 0;
}

// Whether an icon of size x size pixels can be drawn: a multiple of 32, from 32 to 1024.
bool drawable_size(int size);

// The icon's pixels as the game's colour numbers 0-15, row by row, each field pixel a square
// of size / 32 icon pixels. The size must be drawable.
std::vector<std::uint8_t> icon_picture(int size);

}  // namespace kubra::icon
