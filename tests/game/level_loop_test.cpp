// level_loop_test.cpp -- one iteration of play over a probe cell check: moves, clamps, and what
// ends it
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "play/level_loop.h"
#include "play/level_one_map.h"
#include "sprites_fixture.h"
#include "support/names.h"
#include "support/pages.h"
#include "support/printers.h"

namespace kubra::test {
namespace {

using test::PrintTo;

// The level's cell check is a plain function, so the probe standing in for it keeps its
// settings and findings here.
struct Probe {
    std::optional<Cell> solid;
    bool takes_last_diamond = false;
    bool kills = false;
    std::vector<Cell> checked;
};
Probe probe;

PlayOutcome probe_check_cell(GameState&, Services&, LevelState& ls) {
    const Cell cell{ls.player_x, ls.player_y};
    probe.checked.push_back(cell);
    if (probe.takes_last_diamond) {
        ls.diamonds_left = 0;
    }
    if (probe.solid == cell) {
        ls.blocked = true;
    }
    return probe.kills ? PlayOutcome::died : PlayOutcome::go_on;
}

class LevelLoopTest : public SpritesFixture {
  protected:
    void SetUp() override {
        SpritesFixture::SetUp();
        probe = Probe{};
        gs.level = 1;
        gs.leave_to_title = LeaveToTitle::no;
        gs.enemy_set = 1;
        ls.diamonds_left = 1;
        ls.next_enemy_step = 1000.0f;  // the clock stands at 0: no enemy step
    }

    void place_player(Cell cell) {
        ls.player_x = cell.x;
        ls.player_y = cell.y;
        sv.xor_sprite(gs.player_sprite, cell.x, cell.y);
    }

    LevelState ls;
};

struct MoveCase {
    const char* name;
    std::int16_t up_clamp_row;
    Cell start;
    int key;
    std::optional<Cell> solid;
    std::vector<Cell> checked;
    Cell end;
};

const MoveCase move_cases[] = {
    {"UpTakesAFreeCell", 0, {20, 50}, '8', {}, {{20, 40}}, {20, 40}},
    {"DownArrowTakesAFreeCell", 0, {20, 50}, down, {}, {{20, 60}}, {20, 60}},
    {"SolidCellRefusesTheMove", 0, {20, 50}, right, Cell{30, 50}, {{30, 50}}, {20, 50}},
    // Up and down are clamped after the check, which therefore sees the border cell.
    {"UpFromRow10ChecksRow0", 0, {20, 10}, up, {}, {{20, 0}}, {20, 10}},
    {"UpFromRow20ChecksRow10OnLevelTwo", 10, {20, 20}, '8', {}, {{20, 10}}, {20, 20}},
    {"DownFromRow170ChecksRow180", 0, {20, 170}, '2', {}, {{20, 180}}, {20, 170}},
    {"RefusedMoveOntoRow180IsNotClampedToo",
     0,
     {170, 170},
     down,
     Cell{170, 180},
     {{170, 180}},
     {170, 170}},
    // Left and right are clamped before the check, which therefore sees the player's own cell.
    {"LeftFromColumn10ChecksItsOwnCell", 0, {10, 50}, '4', {}, {{10, 50}}, {10, 50}},
    {"RightFromColumn290ChecksItsOwnCell", 0, {290, 50}, right, {}, {{290, 50}}, {290, 50}},
    {"KeyWithoutMeaningMovesNothing", 0, {20, 50}, 'x', {}, {}, {20, 50}},
};

class Moves : public LevelLoopTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Moves, OneKeyMovesAtMostOneCellAndPresentsOnce) {
    const MoveCase& c = GetParam();
    probe.solid = c.solid;
    place_player(c.start);
    machine.type({c.key});
    const LevelRules rules{nullptr, c.up_clamp_row, 5, probe_check_cell, nullptr, nullptr};

    EXPECT_THROW(run_level_loop(gs, sv, ls, rules), OutOfKeys);  // polling on after the key

    EXPECT_EQ(probe.checked, c.checked);
    EXPECT_EQ(Cell(ls.player_x, ls.player_y), c.end);
    EXPECT_FALSE(ls.blocked);
    EXPECT_EQ(machine.shows, c.checked.empty() ? 0 : 1);
    EXPECT_EQ(page_diff(sv.drawing_page(), alone(gs.player_sprite, c.end)), "");
}

INSTANTIATE_TEST_SUITE_P(Keys, Moves, ::testing::ValuesIn(move_cases), case_name<MoveCase>);

// One iteration that ends the loop. The player moves right from (10, 20) onto (20, 20), or
// stands there for Esc; the enemy step is due, and enemy 1 comes down onto (20, 20) or
// walks elsewhere.
struct EndCase {
    const char* name;
    int key;
    bool takes_last_diamond;
    bool kills_in_check;
    bool enemy_steps_onto_player;
    PlayOutcome outcome;
};

const EndCase end_cases[] = {
    {"EscLeaves", esc, false, false, false, PlayOutcome::left},
    {"EnemyStepBeatsEsc", esc, false, false, true, PlayOutcome::died},
    {"LastDiamondWins", right, true, false, false, PlayOutcome::won},
    {"EnemyStepBeatsTheWin", right, true, false, true, PlayOutcome::died},
    {"HitInTheCheckAbandonsTheIteration", right, false, true, true, PlayOutcome::died},
};

class Ends : public LevelLoopTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(Ends, TheEnemyStepComesBeforeEscAndTheWin) {
    const EndCase& c = GetParam();
    probe.takes_last_diamond = c.takes_last_diamond;
    probe.kills = c.kills_in_check;
    place_player(c.key == esc ? Cell{20, 20} : Cell{10, 20});
    const Cell enemy = c.enemy_steps_onto_player ? Cell{20, 10} : Cell{200, 10};
    gs.enemy_x[1] = enemy.x;
    gs.enemy_y[1] = enemy.y;
    gs.enemy_dir[1] = EnemyDir::forward;
    ls.next_enemy_step = 0.0f;
    machine.type({c.key});
    const LevelRules rules{nullptr, 0, 1, probe_check_cell, nullptr, nullptr, level_one::patrols};

    const int presents_before = machine.shows;
    EXPECT_EQ(run_level_loop(gs, sv, ls, rules), c.outcome);

    EXPECT_EQ(gs.leave_to_title,
              c.outcome == PlayOutcome::left ? LeaveToTitle::yes : LeaveToTitle::no);
    EXPECT_EQ(gs.level, c.outcome == PlayOutcome::won ? 2 : 1);
    EXPECT_EQ(gs.level_done, c.outcome == PlayOutcome::won);
    if (c.outcome == PlayOutcome::died) {
        EXPECT_EQ(ls.death_kind, DeathKind::enemy);
    }
    if (c.kills_in_check) {
        // No undo, redraw or present of the move, and no enemy step after it.
        EXPECT_EQ(machine.shows, presents_before);
        EXPECT_EQ(Cell(gs.enemy_x[1], gs.enemy_y[1]), enemy);
    }
}

INSTANTIATE_TEST_SUITE_P(Iterations, Ends, ::testing::ValuesIn(end_cases), case_name<EndCase>);

}  // namespace
}  // namespace kubra::test
