// level_one_map.h -- level one's maze, diamonds, enemy start cells and patrols
#pragma once

#include <array>

#include "play/cell.h"
#include "play/diamonds.h"
#include "play/patrol.h"
#include "play/walls.h"

namespace kubra::level_one {

inline constexpr Cell player_start{20, 100};

// 96 border cells, drawn first in this order.
// Typed in full: mingw's GCC 12 gives a deduced std::array, used in two files, two
// definitions that its linker refuses.
inline constexpr std::array<WallRun, 4> border{
    column_run(0, 0, 180),     // left, top to bottom
    row_run(0, 10, 300),       // top, left to right
    column_run(300, 10, 180),  // right
    row_run(180, 10, 290),     // bottom
};

// The maze: 96 border cells and 129 inner walls; the solid cells are the inner walls and
// 'S'. The rest of the border is deliberately not solid: the clamps of the moves hold the
// player off it, so a move up from row 10 checks the free border cell above and is then
// put back. 'S' lies below a wall, where no move ever checks it.
// clang-format off
inline constexpr FieldMap field{{
//   0         100       200       300   x
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",  // y 0
    "b.#.......#..........#........b",  // y 10
    "b.#######.#..........#........b",  // y 20
    "b.........#..........#........b",  // y 30
    "b.#.......#..........#........b",  // y 40
    "b.#.......#..........#........b",  // y 50
    "b.#.....###.#################.b",  // y 60
    "b.#.....#.....................b",  // y 70
    "b.#.....#####################.b",  // y 80
    "b.#.....#.....................b",  // y 90
    "b..#....##.###################b",  // y 100
    "b..#.......#...#..............b",  // y 110
    "b..######..#.#.#.#............b",  // y 120
    "b.#.....#..#.#.#.#............b",  // y 130
    "b.#.....#..#.#.#.#............b",  // y 140
    "b.#.....#..#.#.#.#............b",  // y 150
    "b.#.....#..#.#.#.#............b",  // y 160
    "b.......#....#...#............b",  // y 170
    "bbbbbbbbbbbbbbbbbSbbbbbbbbbbbbb",  // y 180
}};
// clang-format on
static_assert(is_well_formed(field));

// In the order the cell check tests them.
inline constexpr std::array<Diamond, 5> diamonds{{
    {{290, 170}},
    {{70, 170}},
    {{30, 10}},
    {{200, 10}},
    {{220, 10}},
}};
// The set-up draws them the other way round.
inline constexpr std::array<int, 5> diamond_draw_order{5, 4, 3, 2, 1};

// Enemies 1 to 5; enemy 6 is not on this level.
inline constexpr std::array<Cell, 5> enemy_starts{{
    {10, 10},
    {70, 30},
    {110, 10},
    {290, 10},
    {160, 110},
}};

// enemy_set 1: enemies 1 to 5 take part; enemy 6 is neither moved nor drawn.
// clang-format off
inline constexpr std::array<Patrol, 5> patrols{{
    //         near  far        line of cells
    {Axis::y,   10,  170},  // enemy 1: column 10, rows 10 to 170
    {Axis::y,   30,  110},  // enemy 2: column 70, rows 30 to 110
    {Axis::y,   10,   70},  // enemy 3: column 110, rows 10 to 70
    {Axis::y,   10,   90},  // enemy 4: column 290, rows 10 to 90
    {Axis::x,  160,  290},  // enemy 5: row 110, columns 160 to 290
}};
// clang-format on

}  // namespace kubra::level_one
