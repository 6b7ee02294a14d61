// patrol.cpp -- the patrol step, over the patrol table of the level being played
#include "play/patrol.h"

#include <cstddef>
#include <cstdint>
#include <span>

#include "play/cell.h"

namespace kubra {
namespace {

// Erases enemy i, moves it one cell by `by` along its axis, draws it and shows it.
// Returns its new coordinate on the axis.
std::int16_t move_enemy(GameState& gs, Services& sv, std::size_t i, Axis axis, std::int16_t by) {
    std::int16_t& coordinate = axis == Axis::x ? gs.enemy_x[i] : gs.enemy_y[i];
    sv.xor_sprite(gs.enemy_sprite, gs.enemy_x[i], gs.enemy_y[i]);
    coordinate += by;
    sv.xor_sprite(gs.enemy_sprite, gs.enemy_x[i], gs.enemy_y[i]);
    sv.present_page();
    return coordinate;
}

}  // namespace

void step_enemies(GameState& gs, Services& sv, std::span<const Patrol> patrols) {
    for (std::size_t i = 1; i <= 6; ++i) {
        gs.enemy_ready[i] = i <= patrols.size();
    }
    for (std::size_t i = 1; i <= patrols.size(); ++i) {
        const Patrol& patrol = patrols[i - 1];
        if (gs.enemy_dir[i] == EnemyDir::forward && gs.enemy_ready[i]) {
            if (move_enemy(gs, sv, i, patrol.axis, cell_size) == patrol.enemy_far) {
                gs.enemy_dir[i] = EnemyDir::backward;
            }
            // An enemy that has just turned at its far end must not walk back in this
            // same step.
            gs.enemy_ready[i] = false;
        }
        // The backward move leaves enemy_ready as it is: an enemy that turns at its near
        // end walks forward from the next step on.
        if (gs.enemy_dir[i] == EnemyDir::backward && gs.enemy_ready[i]) {
            if (move_enemy(gs, sv, i, patrol.axis, -cell_size) == patrol.enemy_near) {
                gs.enemy_dir[i] = EnemyDir::forward;
            }
        }
    }
}

void place_enemies(GameState& gs, std::span<const Cell> starts) {
    for (std::size_t i = 1; i <= starts.size(); ++i) {
        gs.enemy_x[i] = starts[i - 1].x;
        gs.enemy_y[i] = starts[i - 1].y;
        gs.enemy_dir[i] = EnemyDir::forward;
    }
}

void draw_enemies(GameState& gs, Services& sv, std::size_t count) {
    for (std::size_t i = 1; i <= count; ++i) {
        sv.xor_sprite(gs.enemy_sprite, gs.enemy_x[i], gs.enemy_y[i]);
    }
}

}  // namespace kubra
