// countdown_test.cpp -- level two's countdown colours, the hazard's jumps and the time-up death
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "page_diff.h"
#include "platform/headless/headless_machine.h"
#include "play/countdown.h"
#include "play/death.h"
#include "play/hazard.h"
#include "play/level_two_map.h"
#include "shell/sprites.h"
#include "sprites_fixture.h"

namespace kubra::test {
namespace {

using CountdownTest = SpritesFixture;

TEST_F(CountdownTest, NumberTurnsGreenAt60YellowAt30AndRedAt10) {
    gs.time_left = 99;
    sv.set_text_colour(1);  // as the set-up prints it
    while (gs.time_left > 0) {
        tick_countdown(gs, sv);
        // Blue from the set-up, then green from 60, yellow from 30 and red from 10 on.
        int want = 1;
        for (const auto& [from, colour] : {std::pair{60, 2}, {30, 14}, {10, 4}}) {
            if (gs.time_left <= from) {
                want = colour;
            }
        }
        ASSERT_EQ(sv.text_colour(), want) << "at " << gs.time_left;
        // The number is printed at row 1, column 8, with a line end.
        ASSERT_EQ(sv.cursor_row(), 2);
        ASSERT_EQ(sv.cursor_column(), 1);
    }
    EXPECT_EQ(machine.presents(), 0);
}

TEST_F(CountdownTest, HazardStandsAloneOnItsSpotAfterEveryJump) {
    std::set<std::pair<int, int>> seen;
    bool stayed = false;
    for (int jump = 1; jump <= 60; ++jump) {
        const std::int16_t before = gs.hazard_spot;
        jump_hazard(gs, sv, level_two::hazard_spots);
        ASSERT_GE(gs.hazard_spot, 1);
        ASSERT_LE(gs.hazard_spot, 6);
        stayed = stayed || gs.hazard_spot == before;
        const Cell spot = hazard_cell(gs);
        seen.insert({spot.x, spot.y});
        // The first jump has nothing to erase; every later one erases the old spot first.
        ASSERT_EQ(page_diff(sv.drawing_page(), alone(gs.hazard_sprite, spot)), "")
            << "jump " << jump;
    }
    EXPECT_TRUE(stayed) << "no jump came back to its own spot";
    const std::set<std::pair<int, int>> spots{{20, 90},  {70, 20},   {70, 170},
                                              {270, 70}, {270, 110}, {200, 130}};
    EXPECT_EQ(seen, spots);
    EXPECT_EQ(machine.presents(), 0);
}

// The last life lost to the clock: ten lines of "Time is up", one per 600 Hz tone, then the
// death tone, and a second later the end.
TEST(TimeUp, TenLinesOnePerToneThenTheDeathToneAndTheEnd) {
    headless::MachineSetup setup;
    setup.keep_events = true;
    headless::HeadlessMachine machine(setup);
    Services sv{machine};
    GameState gs;
    sv.set_screen_mode();
    build_sprites(gs, sv);
    gs.lives = 1;
    sv.set_text_colour(4);
    LevelState ls;
    ls.death_kind = DeathKind::time;

    EXPECT_THROW(run_death_sequence(gs, sv, ls), headless::ProgramEnded);

    std::vector<std::string> seen;
    std::vector<platform::Micros> print_times;
    platform::Micros death_tone = 0;
    platform::Micros end = 0;
    for (const headless::Event& e : machine.events()) {
        switch (e.kind) {
            case headless::EventKind::tone:
                seen.push_back("tone " + std::to_string(e.hz));
                if (e.hz == 400) {
                    death_tone = e.t;
                }
                break;
            case headless::EventKind::print:
                print_times.push_back(e.t);
                seen.push_back("row " + std::to_string(e.row) + " colour " +
                               std::to_string(e.colour) + " " + e.text);
                break;
            case headless::EventKind::present:
                seen.push_back("present");
                break;
            case headless::EventKind::end:
                seen.push_back("end");
                end = e.t;
                break;
            default:
                break;
        }
    }
    std::vector<std::string> want;
    for (int row = 1; row <= 10; ++row) {
        want.push_back("tone 600");
        want.push_back("row " + std::to_string(row) + " colour 4 Time is up");
        want.push_back("present");
    }
    want.insert(want.end(), {"present", "tone 400", "end"});
    EXPECT_EQ(seen, want);
    // Each tone waits for the one before it, so the lines come a tone's length apart.
    for (std::size_t i = 1; i < print_times.size(); ++i) {
        EXPECT_GE(print_times[i] - print_times[i - 1], 200'000) << "line " << i + 1;
    }
    EXPECT_GE(end - death_tone, script::micros_per_second);
    EXPECT_EQ(gs.lives, 0);
}

}  // namespace
}  // namespace kubra::test
