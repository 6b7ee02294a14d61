// patrol_test.cpp -- the enemies' patrol: one cell a step, along their lines, turning at the ends
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "play/level_one_map.h"
#include "play/level_two_map.h"
#include "play/patrol.h"
#include "sprites_fixture.h"
#include "support/names.h"
#include "support/pages.h"
#include "support/printers.h"

namespace kubra::test {
namespace {

using test::PrintTo;

class PatrolTest : public SpritesFixture {
  protected:
    // The enemies at their start cells, moving forward, drawn as a level's set-up does.
    void start(int level, const std::vector<Cell>& starts) {
        gs.level = static_cast<std::int16_t>(level);
        gs.enemy_set = static_cast<std::int16_t>(level);
        patrols = level == 1 ? std::span<const Patrol>(level_one::patrols) : level_two::patrols;
        for (std::size_t i = 1; i <= starts.size(); ++i) {
            gs.enemy_x[i] = starts[i - 1].x;
            gs.enemy_y[i] = starts[i - 1].y;
            gs.enemy_dir[i] = EnemyDir::forward;
            sv.xor_sprite(gs.enemy_sprite, gs.enemy_x[i], gs.enemy_y[i]);
        }
    }

    // A blank page with nothing but enemies 1 to count where they now stand.
    platform::Page enemies_alone(std::size_t count) {
        std::vector<Cell> cells;
        for (std::size_t i = 1; i <= count; ++i) {
            cells.push_back({gs.enemy_x[i], gs.enemy_y[i]});
        }
        return alone(gs.enemy_sprite, cells);
    }

    std::span<const Patrol> patrols;
};

// A line of cells: along a row (x from near to far) or a column (y from near to far).
struct Line {
    bool along_row;
    std::int16_t fixed;
    std::int16_t near;
    std::int16_t far;

    Cell at(int along) const {
        const auto a = static_cast<std::int16_t>(along);
        return along_row ? Cell{a, fixed} : Cell{fixed, a};
    }
    int cycle() const { return 2 * (far - near) / 10; }
};

struct PatrolCase {
    const char* name;
    int level;
    std::vector<Line> lines;  // enemies 1, 2, ...
};

const PatrolCase patrol_cases[] = {
    {"LevelOne",
     1,
     {{false, 10, 10, 170},
      {false, 70, 30, 110},
      {false, 110, 10, 70},
      {false, 290, 10, 90},
      {true, 110, 160, 290}}},
    // Enemies 1 and 2 share their columns, so they walk side by side in rows 60 and 120.
    {"LevelTwo",
     2,
     {{true, 60, 10, 60},
      {true, 120, 10, 60},
      {false, 110, 20, 100},
      {false, 160, 50, 130},
      {false, 280, 20, 70},
      {false, 290, 110, 170}}},
};

class PatrolLines : public PatrolTest, public ::testing::WithParamInterface<PatrolCase> {};

TEST_P(PatrolLines, EveryEnemyWalksItsLineOneCellAStepAndLeavesNothingBehind) {
    const PatrolCase& c = GetParam();
    std::vector<Cell> starts;
    int longest_cycle = 0;
    for (const Line& line : c.lines) {
        starts.push_back(line.at(line.near));
        longest_cycle = std::max(longest_cycle, line.cycle());
    }
    start(c.level, starts);
    const std::size_t count = c.lines.size();

    // Two rounds of the longest cycle: every enemy turns at both ends at least twice.
    for (int step = 1; step <= 2 * longest_cycle; ++step) {
        SCOPED_TRACE(step);
        const int presents_before = machine.shows;
        step_enemies(gs, sv, patrols);
        EXPECT_EQ(machine.shows - presents_before, static_cast<int>(count));

        for (std::size_t i = 1; i <= count; ++i) {
            SCOPED_TRACE(i);
            // Where `step` cells of walking, turning at both ends, have brought it.
            const Line& line = c.lines[i - 1];
            const int phase = step % line.cycle();
            const int cells = phase <= line.cycle() / 2 ? phase : line.cycle() - phase;
            EXPECT_EQ(Cell(gs.enemy_x[i], gs.enemy_y[i]), line.at(line.near + 10 * cells));
            EXPECT_EQ(gs.enemy_dir[i],
                      phase >= line.cycle() / 2 ? EnemyDir::backward : EnemyDir::forward);
        }
        EXPECT_EQ(page_diff(sv.drawing_page(), enemies_alone(count)), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, PatrolLines, ::testing::ValuesIn(patrol_cases),
                         case_name<PatrolCase>);

TEST_F(PatrolTest, EnemySixIsLeftAloneOnLevelOne) {
    // As level two may have left it, standing and walking back.
    gs.enemy_x[6] = 290;
    gs.enemy_y[6] = 150;
    gs.enemy_dir[6] = EnemyDir::backward;
    start(1, {{10, 10}, {70, 30}, {110, 10}, {290, 10}, {160, 110}});
    for (int step = 0; step < 40; ++step) {
        step_enemies(gs, sv, patrols);
        ASSERT_FALSE(gs.enemy_ready[6]);
    }
    EXPECT_EQ(Cell(gs.enemy_x[6], gs.enemy_y[6]), Cell(290, 150));
    EXPECT_EQ(gs.enemy_dir[6], EnemyDir::backward);
    EXPECT_EQ(page_diff(sv.drawing_page(), enemies_alone(5)), "");
}

}  // namespace
}  // namespace kubra::test
