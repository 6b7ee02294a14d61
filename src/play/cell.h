// cell.h -- a cell of the playing field, the corner where its sprite is put
#pragma once

#include <cstdint>

namespace kubra {

// Pixel coordinates of a sprite's top-left corner, multiples of 10: x is the column
// (0 to 300), y the row (0 to 180), y growing downwards.
struct Cell {
    std::int16_t x = 0;
    std::int16_t y = 0;

    friend bool operator==(const Cell&, const Cell&) = default;
};

// Cells lie this many pixels apart; every move and patrol step is one cell.
constexpr std::int16_t cell_size = 10;

}  // namespace kubra
