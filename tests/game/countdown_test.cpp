// countdown_test.cpp -- level two's countdown colours and the hazard's jumps
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "play/countdown.h"
#include "play/hazard.h"
#include "play/level_two_map.h"
#include "sprites_fixture.h"
#include "support/pages.h"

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
    EXPECT_EQ(machine.shows, 0);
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
    EXPECT_EQ(machine.shows, 0);
}

}  // namespace
}  // namespace kubra::test
