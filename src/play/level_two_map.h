// level_two_map.h -- level two's maze, diamonds, enemy start cells, patrols and hazard spots
#pragma once

#include <array>

#include "play/cell.h"
#include "play/diamonds.h"
#include "play/patrol.h"
#include "play/walls.h"

namespace kubra::level_two {

inline constexpr Cell player_start{10, 90};

// 94 border cells, drawn first in this order.
// Typed in full: mingw's GCC 12 gives a deduced std::array, used in two files, two
// definitions that its linker refuses.
inline constexpr std::array<WallRun, 4> border{
    row_run(10, 10, 300),      // top
    column_run(0, 10, 180),    // left
    column_run(300, 20, 180),  // right
    row_run(180, 10, 290),     // bottom
};

// The maze: 94 border cells and 119 inner walls; row 0 holds the countdown. Exactly the
// inner walls are solid. The border is deliberately not: the clamps of the moves hold the
// player off it, so a move up from row 20 checks the free border cell above and is then
// put back.
// clang-format off
inline constexpr FieldMap field{{
//   0         100       200       300   x
    "...............................",  // y 0
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",  // y 10
    "b............#................b",  // y 20
    "b......#......................b",  // y 30
    "b......#.....############.....b",  // y 40
    "b......####.#......#....#.....b",  // y 50
    "b......#....#......#....####..b",  // y 60
    "b...#.#.....#......#..........b",  // y 70
    "b###..#.....#......#.#########b",  // y 80
    "b.....#.....#......#....#.....b",  // y 90
    "b###..#......#.....#####..##.#b",  // y 100
    "b...#.##...#..#...#.....#...#.b",  // y 110
    "b......#..#....#...#..#...#.#.b",  // y 120
    "b......#.#....#..#.#.########.b",  // y 130
    "b......#.##..#..#..#..........b",  // y 140
    "b......#...##..#...#........#.b",  // y 150
    "b......#...#..#....##########.b",  // y 160
    "b............#................b",  // y 170
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",  // y 180
}};
// clang-format on
static_assert(is_well_formed(field));

// In the order the cell check tests them. Only the far diamond wins the level; the
// others make their tone and go.
inline constexpr std::array<Diamond, 4> diamonds{{
    {{200, 50}}, {{120, 140}}, {{270, 120}}, {{290, 90}, true},  // the far diamond
}};
inline constexpr std::array<int, 4> diamond_draw_order{2, 1, 4, 3};

inline constexpr std::array<Cell, 6> enemy_starts{{
    {10, 60},
    {10, 120},
    {110, 20},
    {160, 50},
    {280, 20},
    {290, 110},
}};

// enemy_set 2: all six take part.
// clang-format off
inline constexpr std::array<Patrol, 6> patrols{{
    //         near  far        line of cells
    {Axis::x,   10,   60},  // enemy 1: row 60, columns 10 to 60
    {Axis::x,   10,   60},  // enemy 2: row 120, columns 10 to 60
    {Axis::y,   20,  100},  // enemy 3: column 110, rows 20 to 100
    {Axis::y,   50,  130},  // enemy 4: column 160, rows 50 to 130
    {Axis::y,   20,   70},  // enemy 5: column 280, rows 20 to 70
    {Axis::y,  110,  170},  // enemy 6: column 290, rows 110 to 170
}};
// clang-format on

// The hazard's spots 1 to 6, among which it jumps once a second.
inline constexpr std::array<Cell, 6> hazard_spots{{
    {20, 90},
    {70, 20},
    {70, 170},
    {270, 70},
    {270, 110},
    {200, 130},
}};

}  // namespace kubra::level_two
