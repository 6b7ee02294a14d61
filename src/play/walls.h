// walls.h -- a level's walls: the border as runs of cells and the field as a picture
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "play/cell.h"
#include "services/services.h"

namespace kubra {

// Border cells 10 pixels apart from (x1, y1) to (x2, y2), both included, along one row or
// one column; the runs give the order in which the border is drawn.
struct WallRun {
    std::int16_t x1 = 0;
    std::int16_t y1 = 0;
    std::int16_t x2 = 0;
    std::int16_t y2 = 0;
};

// Row y from column x1 to column x2.
constexpr WallRun row_run(std::int16_t y, std::int16_t x1, std::int16_t x2) {
    return {x1, y, x2, y};
}
// Column x from row y1 to row y2.
constexpr WallRun column_run(std::int16_t x, std::int16_t y1, std::int16_t y2) {
    return {x, y1, x, y2};
}

// The field as it looks: one text per row from y 0 to 180, one character per column from
// x 0 to 300.
using FieldMap = std::array<std::string_view, 19>;
constexpr std::size_t field_columns = 31;

constexpr char free_cell = '.';
constexpr char inner_wall = '#';         // drawn and solid
constexpr char border_wall = 'b';        // drawn, not solid: the move clamps hold the player
constexpr char solid_border_wall = 'S';  // drawn and solid

constexpr bool is_well_formed(const FieldMap& map) {
    for (const std::string_view row : map) {
        if (row.size() != field_columns) {
            return false;
        }
        for (const char c : row) {
            if (c != free_cell && c != inner_wall && c != border_wall && c != solid_border_wall) {
                return false;
            }
        }
    }
    return true;
}

constexpr char map_at(const FieldMap& map, Cell cell) {
    return map[static_cast<std::size_t>(cell.y / cell_size)]
              [static_cast<std::size_t>(cell.x / cell_size)];
}

constexpr bool is_solid(const FieldMap& map, Cell cell) {
    const char c = map_at(map, cell);
    return c == inner_wall || c == solid_border_wall;
}

// Calls visit(Cell) for every cell of the runs, run by run, in the order of the table.
template <typename Visit>
void for_each_border_cell(std::span<const WallRun> border, Visit visit) {
    for (const WallRun& run : border) {
        for (std::int16_t y = run.y1; y <= run.y2; y += cell_size) {
            for (std::int16_t x = run.x1; x <= run.x2; x += cell_size) {
                visit(Cell{x, y});
            }
        }
    }
}

// Calls visit(Cell) for every inner wall of the map, row by row from the top, each row
// from the left.
template <typename Visit>
void for_each_inner_wall(const FieldMap& map, Visit visit) {
    for (std::size_t row = 0; row < map.size(); ++row) {
        for (std::size_t column = 0; column < field_columns; ++column) {
            if (map[row][column] == inner_wall) {
                visit(Cell{static_cast<std::int16_t>(column * cell_size),
                           static_cast<std::int16_t>(row * cell_size)});
            }
        }
    }
}

// Part of each level's set-up: the border in the order of its runs, then the inner walls,
// each cell by exclusive-or, so a cell drawn twice would vanish. The border runs cover
// exactly the map's border cells.
void draw_walls(Services& sv, const Sprite& wall_sprite, std::span<const WallRun> border,
                const FieldMap& map);

}  // namespace kubra
