// countdown.cpp -- the hazard's six spots, its jump, and the countdown of level two
#include "play/countdown.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "play/clock_target.h"

namespace kubra {
namespace {

// Spots 1 to 6.
constexpr std::array<Cell, 6> hazard_spots{{
    {20, 90},
    {70, 20},
    {70, 170},
    {270, 70},
    {270, 110},
    {200, 130},
}};

}  // namespace

Cell hazard_cell(const GameState& gs) {
    const auto spot = static_cast<std::size_t>(gs.hazard_spot);
    return {gs.hazard_x[spot], gs.hazard_y[spot]};
}

PlayOutcome run_second(GameState& gs, Services& sv, LevelState& ls) {
    if (!is_due(sv.clock_seconds(), ls.next_tick)) {
        return PlayOutcome::go_on;
    }
    jump_hazard(gs, sv);
    // The hazard kills before the second is counted.
    if (hazard_cell(gs) == Cell{ls.player_x, ls.player_y}) {
        ls.death_kind = DeathKind::hazard;
        return PlayOutcome::died;
    }
    tick_countdown(gs, sv);
    if (gs.time_left == 0) {
        ls.death_kind = DeathKind::time;
        return PlayOutcome::died;
    }
    // From a fresh reading: a late second is counted once and never caught up.
    ls.next_tick = sv.clock_seconds() + 1.0f;
    return PlayOutcome::go_on;
}

void jump_hazard(GameState& gs, Services& sv) {
    for (std::size_t spot = 1; spot <= hazard_spots.size(); ++spot) {
        gs.hazard_x[spot] = hazard_spots[spot - 1].x;
        gs.hazard_y[spot] = hazard_spots[spot - 1].y;
    }
    if (gs.hazard_shown == 1) {
        const Cell old = hazard_cell(gs);
        sv.xor_sprite(gs.hazard_sprite, old.x, old.y);
    }
    // In double precision the product of the 24-bit fraction and 6 is exact, so the floor
    // never rounds up into the next spot.
    const double r = sv.random_unit();
    gs.hazard_spot = static_cast<std::int16_t>(std::floor(r * 6.0) + 1.0);
    const Cell spot = hazard_cell(gs);
    sv.xor_sprite(gs.hazard_sprite, spot.x, spot.y);
    gs.hazard_shown = 1;
}

void tick_countdown(GameState& gs, Services& sv) {
    --gs.time_left;
    if (gs.time_left == 60) {
        sv.set_text_colour(2);
    }
    if (gs.time_left == 30) {
        sv.set_text_colour(14);
    }
    if (gs.time_left == 10) {
        sv.set_text_colour(4);
    }
    sv.locate_text(1, 8);
    sv.print_number(gs.time_left, true);
}

}  // namespace kubra
