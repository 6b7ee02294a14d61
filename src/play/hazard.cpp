// hazard.cpp -- level two's jumping hazard: its jump among the level's spots, and its cell
#include "play/hazard.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace kubra {

Cell hazard_cell(const GameState& gs) {
    const auto spot = static_cast<std::size_t>(gs.hazard_spot);
    return {gs.hazard_x[spot], gs.hazard_y[spot]};
}

void jump_hazard(GameState& gs, Services& sv, std::span<const Cell> spots) {
    for (std::size_t spot = 1; spot <= spots.size(); ++spot) {
        gs.hazard_x[spot] = spots[spot - 1].x;
        gs.hazard_y[spot] = spots[spot - 1].y;
    }
    if (gs.hazard_shown == HazardShown::yes) {
        const Cell old = hazard_cell(gs);
        sv.xor_sprite(gs.hazard_sprite, old.x, old.y);
    }
    // In double precision the product of the 24-bit fraction and the spot count is exact, so
    // the floor never rounds up into the next spot.
    const double r = sv.random_unit();
    gs.hazard_spot =
        static_cast<std::int16_t>(std::floor(r * static_cast<double>(spots.size())) + 1.0);
    const Cell spot = hazard_cell(gs);
    sv.xor_sprite(gs.hazard_sprite, spot.x, spot.y);
    gs.hazard_shown = HazardShown::yes;
}

}  // namespace kubra
