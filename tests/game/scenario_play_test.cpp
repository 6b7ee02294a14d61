// scenario_play_test.cpp -- deaths of every kind, Continue and the last life, in whole games
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "play/cell.h"
#include "scenario.h"
#include "support/pages.h"
#include "support/printers.h"

namespace kubra::test {
namespace {

using test::PrintTo;

using headless::Event;
using headless::EventKind;
using headless::Outcome;

// The whole text must match, blanks included: " 0 " does not find "0" or a longer line containing
// it. The matches stay in trace order, so the callers can pair them with tones by index.
std::vector<Event> prints_of(const headless::RunResult& result, const std::string& text) {
    std::vector<Event> found;
    for (const Event& print : events_of(result, EventKind::print)) {
        if (print.text == text) {
            found.push_back(print);
        }
    }
    return found;
}

// Times are compared exactly, and pictures shown at the same microsecond are each counted. The
// tenth "Time is up" line and the splat are told from a single picture this way.
int presents_at(const headless::RunResult& result, headless::Micros t) {
    int found = 0;
    for (const Event& present : events_of(result, EventKind::present)) {
        found += present.t == t ? 1 : 0;
    }
    return found;
}

// Decides which positions in the final state are searched for the cell of the death.
enum class Killer { enemy, hazard };

struct DeathCase {
    const char* name;  // of the key script, stopped in the one-second pause after the death
    Cell cell;         // where the player dies
    Killer killer;
    // True demands that the death tone start exactly at the last key's time, false that it start
    // later.
    bool by_move;       // the player walked in, rather than stood still
    int lives;          // before the death
    // Compared only for a hazard's death; the enemy cases leave it at 0 and it is not looked at.
    int time_left = 0;  // on level two
};

// The hazard cases have 6 lives because they are played on level two, which these games reach with
// one more than the 5 they start with.
const DeathCase death_cases[] = {
    {"walks-into-an-enemy", {10, 100}, Killer::enemy, true, 5},
    {"stepped-on-by-an-enemy", {10, 100}, Killer::enemy, false, 5},
    {"hazard-lands-on-the-player", {20, 90}, Killer::hazard, false, 6, 97},
    {"walks-onto-the-hazard", {20, 90}, Killer::hazard, true, 6, 96},
};

class Deaths : public testing::TestWithParam<DeathCase> {};

// The script is played twice from the start: once stopped within the pause, to see the splat and
// the life not yet taken, and once for longer, to see the lives menu that follows.
TEST_P(Deaths, ShowTheSplatAloneSoundTheToneAndCostALife) {
    const DeathCase& c = GetParam();
    const GameRun run = game_run(c.name);
    SCOPED_TRACE(replay(run));
    SCOPED_TRACE(wanted_in(__FILE__, std::string("death_cases, case \"") + c.name + "\""));
    const headless::RunResult result = play(run);
    ASSERT_EQ(result.outcome, Outcome::stopped);

    const std::vector<Event> tones = tones_of(result, 400);
    // Exactly one death tone is needed before tones[0] is read, and it also rules out a second
    // death in the same run.
    ASSERT_EQ(tones.size(), 1u);
    const platform::Micros last_key = last_key_time(result);
    if (c.by_move) {
        EXPECT_EQ(tones[0].start, last_key) << "a move into the killer kills at once";
    } else {
        EXPECT_GT(tones[0].start, last_key) << "the player stood still when it was hit";
    }
    const std::vector<Event> presents = events_of(result, EventKind::present);
    ASSERT_FALSE(presents.empty());
    // The last picture is matched with the tone's t, its own time in the trace, not with start,
    // when the sound begins. Being the last, it also shows that nothing was drawn over the splat
    // during the pause.
    EXPECT_EQ(presents.back().t, tones[0].t) << "the splat is shown as the tone starts";

    // Player, killer and splat were all put on the cell; only the splat is left.
    EXPECT_EQ(sprite_on_page(result.visible_page, result.state.splat_sprite, c.cell.x, c.cell.y),
              "");
    const GameState& gs = result.state;
    if (c.killer == Killer::enemy) {
        bool on_cell = false;
        // Enemies are numbered from 1, and any of them may be the killer. Level one walks only
        // five, so the sixth entry there is a position nobody moves.
        for (std::size_t i = 1; i <= 6; ++i) {
            on_cell = on_cell || Cell{gs.enemy_x[i], gs.enemy_y[i]} == c.cell;
        }
        EXPECT_TRUE(on_cell) << "no enemy on the player's cell";
    } else {
        // The state keeps several hazard places, and hazard_spot is the index of the current one
        // in both coordinate arrays.
        const auto spot = static_cast<std::size_t>(gs.hazard_spot);
        EXPECT_EQ((Cell{gs.hazard_x[spot], gs.hazard_y[spot]}), c.cell);
        EXPECT_EQ(gs.time_left, c.time_left);
    }
    EXPECT_EQ(gs.lives, c.lives) << "the life is taken after the pause";

    GameRun later = run;
    // The limit is in seconds. The first run stops inside the one-second pause, so 1.5 more
    // carries the second past its end and into the menu.
    later.until += 1.5;
    const headless::RunResult menu = play(later);
    EXPECT_EQ(menu.state.lives, c.lives - 1);
    // The closing blank belongs to the wanted text: text_on_page then also requires an empty cell
    // after "left".
    const std::string count = "You have " + std::to_string(c.lives - 1) + " Lives left ";
    EXPECT_EQ(text_on_page(menu.visible_page, 9, 10, count, 4), "");
    EXPECT_EQ(pointer_line(menu.visible_page), 1);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Deaths, testing::ValuesIn(death_cases), case_name<DeathCase>);

// Standing still on level two until the count runs out: "Time is up" ten times, one line per
// 600 Hz tone, the tones back to back, then the death tone; Continue starts the level again.
TEST(TimeRunsOut, TenLinesOnTenTonesBackToBackThenTheDeathTone) {
    // Kept with the script's own limit, which reaches past Continue; the copy below is cut short
    // to look at the page before that.
    const GameRun again = game_run("time-runs-out");
    GameRun run = again;
    run.until = 126;  // in the pause after the death, before Continue
    SCOPED_TRACE(replay(run));
    SCOPED_TRACE(wanted_in(
        __FILE__, "the lines of TimeRunsOut.TenLinesOnTenTonesBackToBackThenTheDeathTone"));
    const headless::RunResult result = play(run);
    ASSERT_EQ(result.outcome, Outcome::stopped);
    EXPECT_EQ(result.state.time_left, 0);
    EXPECT_EQ(result.state.lives, 6);

    // The zero is sought among the events and not on the page, since the first "Time is up" line
    // fills columns 1 to 10 of row 1 and covers the count at column 8.
    const std::vector<Event> zero = prints_of(result, " 0 ");
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(zero[0].row, 1);
    EXPECT_EQ(zero[0].column, 8);
    EXPECT_EQ(zero[0].colour, 4);

    const std::vector<Event> lines = prints_of(result, "Time is up");
    const std::vector<Event> tones = tones_of(result, 600);
    // Both sizes are asserted, as the loop reads lines and tones by the same index.
    ASSERT_EQ(lines.size(), 10u);
    ASSERT_EQ(tones.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(lines[i].row, static_cast<int>(i) + 1);
        EXPECT_EQ(lines[i].column, 1);
        EXPECT_EQ(lines[i].colour, 4);
        EXPECT_EQ(lines[i].t, tones[i].t) << "each line comes with its tone";
        // The splat does not wait for the tenth tone to finish, so at i = 9 two pictures share one
        // time; the earlier lines have one each.
        EXPECT_EQ(presents_at(result, lines[i].t), i < 9 ? 1 : 2)
            << "each line is shown as it comes, and the splat at once after the tenth";
        EXPECT_EQ(tones[i].ticks, 4);
        if (i > 0) {
            // Equality forbids an overlap as well as a gap.
            EXPECT_EQ(tones[i].start, tones[i - 1].end) << "a gap between the tones";
        }
        // This is the page at the end of the run, so all ten lines must still stand together once
        // the splat has been drawn.
        EXPECT_EQ(text_on_page(result.visible_page, static_cast<int>(i) + 1, 1, "Time is up", 4),
                  "");
    }
    const std::vector<Event> death = tones_of(result, 400);
    ASSERT_EQ(death.size(), 1u);
    // The splat is already on show while the tenth tone sounds, but the death tone starts only
    // when that one has ended.
    EXPECT_EQ(death[0].start, tones.back().end);

    const headless::RunResult restarted = play(again);
    EXPECT_EQ(restarted.state.lives, 5);
    EXPECT_EQ(restarted.state.time_left, 99);
    EXPECT_EQ(text_on_page(restarted.visible_page, 1, 1, "Time =", 1), "");
    EXPECT_EQ(text_on_page(restarted.visible_page, 1, 8, " 99 ", 1), "");
    // Prints are counted over the whole game, so 1 means the briefing before the first try and
    // none after Continue.
    EXPECT_EQ(prints_of(restarted, "Level 2").size(), 1u) << "the briefing came again";
}

// Take the diamond at (70, 170) behind enemy 1, walk back into its column and wait for it;
// after Continue all five diamonds are back, without the briefing.
TEST(Continue, StartsTheLevelOverWithEveryDiamondBack) {
    SCOPED_TRACE(
        wanted_in(__FILE__, "the lines of Continue.StartsTheLevelOverWithEveryDiamondBack"));
    const GameRun before = game_run("diamond-taken-before-a-death");
    // This run stops before the death and proves that the diamond was really taken. Without it,
    // the check below that all five are there would also pass for a player who never reached one.
    const headless::RunResult taken = play(before);
    {
        SCOPED_TRACE(replay(before));
        ASSERT_EQ(tones_of(taken, 300).size(), 1u) << "the diamond was not taken";
        EXPECT_EQ(tones_of(taken, 400).size(), 0u) << "died too early";
        // Any difference will do here: an empty answer would mean that the diamond still stands at
        // (70, 170).
        EXPECT_NE(sprite_on_page(taken.visible_page, taken.state.diamond_sprite, 70, 170), "");
    }

    const GameRun run = game_run("continue-with-every-diamond-back");
    SCOPED_TRACE(replay(run));
    const headless::RunResult result = play(run);
    ASSERT_EQ(tones_of(result, 400).size(), 1u) << "enemy 1 did not come";
    EXPECT_EQ(result.state.lives, 4);
    // The second cell is that of the diamond taken earlier; the other four show that the restart
    // draws the full set.
    const Cell diamonds[] = {{290, 170}, {70, 170}, {30, 10}, {200, 10}, {220, 10}};
    for (const Cell& cell : diamonds) {
        EXPECT_EQ(sprite_on_page(result.visible_page, result.state.diamond_sprite, cell.x, cell.y),
                  "");
    }
    // The player must be back on the start cell of level one, not on the cell where it died.
    EXPECT_EQ(sprite_on_page(result.visible_page, result.state.player_sprite, 20, 100), "");
    EXPECT_EQ(prints_of(result, "Level 1").size(), 1u) << "the briefing came again";
}

// Five deaths by enemy 1, Continue after each of the first four: the lives menu counts down
// to 1, and the fifth death ends the program after its tone and pause, with no menu.
TEST(LastLife, EndsTheProgramRightAfterTheToneAndThePause) {
    const GameRun run = game_run("last-life");
    SCOPED_TRACE(replay(run));
    SCOPED_TRACE(
        wanted_in(__FILE__, "the lines of LastLife.EndsTheProgramRightAfterTheToneAndThePause"));
    const headless::RunResult result = play(run);
    ASSERT_EQ(result.outcome, Outcome::ended);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.state.lives, 0);

    std::vector<std::string> counts;
    for (const Event& print : events_of(result, EventKind::print)) {
        // The number is printed on its own: "You have" from column 10 takes columns 10 to 17, so "
        // 4 " begins at column 18.
        if (print.row == 9 && print.column == 18) {
            counts.push_back(print.text);
        }
    }
    // Four counts for five deaths: a fifth entry, " 0 ", would mean that the menu came up once
    // more.
    EXPECT_EQ(counts, (std::vector<std::string>{" 4 ", " 3 ", " 2 ", " 1 "}));

    const std::vector<Event> tones = tones_of(result, 400);
    ASSERT_EQ(tones.size(), 5u);
    const platform::Micros pause = result.end_time - tones.back().start;
    // Measured from the start of the last tone, the program must end after at least one second and
    // less than 1.1.
    EXPECT_GE(pause, script::micros_per_second);
    EXPECT_LT(pause, script::micros_per_second + 100'000);
    for (const Event& event : result.events) {
        // The comparison is strict because the last splat is shown at the very time of the tone
        // and has to be let through.
        EXPECT_FALSE(event.t > tones.back().t &&
                     (event.kind == EventKind::print || event.kind == EventKind::present))
            << "shown after the last death: " << headless::to_json(event);
    }
    // The splat is still the visible picture when the program has ended.
    EXPECT_EQ(sprite_on_page(result.visible_page, result.state.splat_sprite, 10, 100), "");
}

}  // namespace
}  // namespace kubra::test
