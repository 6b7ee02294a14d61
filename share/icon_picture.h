// icon_picture.h -- the game's icon: a corner of a maze drawn with the game's own sprites
//
// The installed icons (kubra-make-icon) and the window's icon are this one picture.
#pragma once

#include <cstdint>
#include <vector>

namespace kubra::icon {

// The field the sprites are drawn on is 32 game pixels a side; an icon is a whole multiple.
constexpr int field_size = 32;

// Whether an icon of size x size pixels can be drawn: a multiple of 32, from 32 to 1024.
bool drawable_size(int size);

// The icon's pixels as the game's colour numbers 0-15, row by row, each game pixel a square
// of size / 32 icon pixels. The size must be drawable.
std::vector<std::uint8_t> icon_picture(int size);

}  // namespace kubra::icon
