// maze_test.cpp -- the two mazes: their tables, and the picture each set-up draws from them
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <utility>

#include "play/level_one_map.h"
#include "play/level_two_map.h"
#include "play/levels.h"
#include "play/walls.h"
#include "sprites_fixture.h"
#include "support/names.h"
#include "support/pages.h"
#include "support/printers.h"

namespace kubra::test {
namespace {

using test::PrintTo;

// One level's tables with the counts and colour expected of them. The first test checks the tables
// against each other without drawing; the second runs `play` and compares the screen with the same
// tables. The field is held by reference, so it must outlive the case.
struct MazeCase {
    const char* name;
    std::span<const WallRun> border;
    const FieldMap& field;
    std::size_t border_cells;
    std::size_t inner_walls;
    std::size_t solid_cells;
    std::span<const Diamond> diamonds;
    std::span<const Cell> enemy_starts;
    Cell player_start;
    int wall_colour;
    void (*play)(GameState&, Services&);
};

// Level one has one more solid cell than inner walls, 130 against 129, so the two counts are kept
// apart.
const MazeCase maze_cases[] = {
    {"LevelOne", level_one::border, level_one::field, 96, 129, 130, level_one::diamonds,
     level_one::enemy_starts, level_one::player_start, 2, play_level_one},
    {"LevelTwo", level_two::border, level_two::field, 94, 119, 119, level_two::diamonds,
     level_two::enemy_starts, level_two::player_start, 14, play_level_two},
};

using CellSet = std::set<std::pair<int, int>>;

// Collects the cells that `keep` accepts from the whole grid, border included: 31 columns by 19
// rows, in steps of 10 pixels.
template <typename Keep>
CellSet field_cells(Keep keep) {
    CellSet cells;
    for (std::int16_t y = 0; y <= 180; y += 10) {
        for (std::int16_t x = 0; x <= 300; x += 10) {
            if (keep(Cell{x, y})) {
                cells.insert({x, y});
            }
        }
    }
    return cells;
}

class Maze : public SpritesFixture, public ::testing::WithParamInterface<MazeCase> {};

// Visits are counted beside the set because the set hides repeats: a cell in two runs raises
// run_count but not the set's size. Comparing the set with the map then catches a run that is in
// the wrong place though its length is right.
TEST_P(Maze, TablesHoldEachCellOnceAndTheBorderRunsMatchTheMap) {
    const MazeCase& c = GetParam();
    CellSet run_cells;
    std::size_t run_count = 0;
    for_each_border_cell(c.border, [&](Cell cell) {
        run_cells.insert({cell.x, cell.y});
        ++run_count;
    });
    EXPECT_EQ(run_count, c.border_cells);
    EXPECT_EQ(run_cells.size(), run_count) << "a border cell is in two runs";
    EXPECT_EQ(run_cells, field_cells([&](Cell cell) {
                  const char ch = map_at(c.field, cell);
                  return ch == border_wall || ch == solid_border_wall;
              }));

    std::size_t inner = 0;
    for_each_inner_wall(c.field, [&](Cell) { ++inner; });
    EXPECT_EQ(inner, c.inner_walls);
    EXPECT_EQ(field_cells([&](Cell cell) { return is_solid(c.field, cell); }).size(),
              c.solid_cells);

    // Whatever the set-up places must start on a free cell, or its sprite would be drawn over a
    // wall.
    for (const Diamond& diamond : c.diamonds) {
        EXPECT_EQ(map_at(c.field, diamond.cell), free_cell) << testing::PrintToString(diamond.cell);
    }
    for (const Cell start : c.enemy_starts) {
        EXPECT_EQ(map_at(c.field, start), free_cell) << testing::PrintToString(start);
    }
    EXPECT_EQ(map_at(c.field, c.player_start), free_cell);
}

// The set-up's picture as the first poll of play finds it on the screen.
TEST_P(Maze, SetUpShowsEveryWallCellAndTheStartingField) {
    const MazeCase& c = GetParam();
    gs.lives = 5;
    gs.level = 1;
    gs.leave_to_title = LeaveToTitle::no;
    // Play takes this one key, and its next poll throws OutOfKeys, which freezes the screen at the
    // start of play. Without the key, the throw would come during the briefing.
    machine.type({space});  // ends the briefing
    EXPECT_THROW(c.play(gs, sv), OutOfKeys);
    const platform::Page& page = sv.visible_page();

    // A wall drawn twice would have vanished; a cell missed would lack its colour.
    const CellSet walls =
        field_cells([&](Cell cell) { return map_at(c.field, cell) != free_cell; });
    for (std::int16_t y = 0; y <= 180; y += 10) {
        for (std::int16_t x = 0; x <= 300; x += 10) {
            SCOPED_TRACE(testing::PrintToString(Cell{x, y}));
            const bool wall = walls.contains({x, y});
            int wall_pixels = 0;
            // A cell's block starts one pixel right of and below its coordinates: cell (20, 50)
            // covers x 21 to 30 and y 51 to 60.
            for (int dy = 1; dy <= 10; ++dy) {
                for (int dx = 1; dx <= 10; ++dx) {
                    wall_pixels += pixel(page, x + dx, y + dy) == c.wall_colour ? 1 : 0;
                }
            }
            // All 100 pixels or none: this also catches a wall drawn on a free cell and a sprite
            // drawn over a wall.
            EXPECT_EQ(wall_pixels, wall ? 100 : 0);
        }
    }

    // Samples one pixel well inside the block, (25, 55) for cell (20, 50), to tell by its colour
    // what stands there.
    const auto middle = [&](Cell cell) { return pixel(page, cell.x + 5, cell.y + 5); };
    for (const Diamond& diamond : c.diamonds) {
        EXPECT_EQ(middle(diamond.cell), 7) << testing::PrintToString(diamond.cell);
    }
    for (const Cell start : c.enemy_starts) {
        EXPECT_EQ(middle(start), 1) << testing::PrintToString(start);
    }
    EXPECT_EQ(middle(c.player_start), 4);
}

// Both tests run for both levels, which makes four tests.
INSTANTIATE_TEST_SUITE_P(Levels, Maze, ::testing::ValuesIn(maze_cases), case_name<MazeCase>);

}  // namespace
}  // namespace kubra::test
