// patrol.cpp -- the two patrol tables and the patrol step
#include "play/patrol.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "play/cell.h"

namespace kubra {
namespace {

enum class Axis { x, y };

// An enemy walks along its axis between its two turning coordinates: forward (enemy_dir
// 1) out to enemy_far, backward (enemy_dir 2) back to enemy_near. It starts at its near
// end, so the equality tests below always meet it.
struct Patrol {
    Axis axis;
    std::int16_t enemy_near;
    std::int16_t enemy_far;
};

constexpr std::int16_t forward = 1;
constexpr std::int16_t backward = 2;

// enemy_set 1: enemies 1 to 5 take part; enemy 6 is neither moved nor drawn.
// clang-format off
constexpr std::array<Patrol, 5> level_one_patrols{{
    //         near  far        line of cells
    {Axis::y,   10,  170},  // enemy 1: column 10, rows 10 to 170
    {Axis::y,   30,  110},  // enemy 2: column 70, rows 30 to 110
    {Axis::y,   10,   70},  // enemy 3: column 110, rows 10 to 70
    {Axis::y,   10,   90},  // enemy 4: column 290, rows 10 to 90
    {Axis::x,  160,  290},  // enemy 5: row 110, columns 160 to 290
}};

// enemy_set 2: all six take part.
constexpr std::array<Patrol, 6> level_two_patrols{{
    //         near  far        line of cells
    {Axis::x,   10,   60},  // enemy 1: row 60, columns 10 to 60
    {Axis::x,   10,   60},  // enemy 2: row 120, columns 10 to 60
    {Axis::y,   20,  100},  // enemy 3: column 110, rows 20 to 100
    {Axis::y,   50,  130},  // enemy 4: column 160, rows 50 to 130
    {Axis::y,   20,   70},  // enemy 5: column 280, rows 20 to 70
    {Axis::y,  110,  170},  // enemy 6: column 290, rows 110 to 170
}};
// clang-format on

std::span<const Patrol> patrols_of(std::int16_t enemy_set) {
    if (enemy_set == 1) {
        return level_one_patrols;
    }
    return level_two_patrols;
}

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

void step_enemies(GameState& gs, Services& sv) {
    const std::span<const Patrol> patrols = patrols_of(gs.enemy_set);
    for (std::size_t i = 1; i <= 6; ++i) {
        gs.enemy_ready[i] = i <= patrols.size();
    }
    for (std::size_t i = 1; i <= patrols.size(); ++i) {
        const Patrol& patrol = patrols[i - 1];
        if (gs.enemy_dir[i] == forward && gs.enemy_ready[i]) {
            if (move_enemy(gs, sv, i, patrol.axis, cell_size) == patrol.enemy_far) {
                gs.enemy_dir[i] = backward;
            }
            // An enemy that has just turned at its far end must not walk back in this
            // same step.
            gs.enemy_ready[i] = false;
        }
        // The backward move leaves enemy_ready as it is: an enemy that turns at its near
        // end walks forward from the next step on.
        if (gs.enemy_dir[i] == backward && gs.enemy_ready[i]) {
            if (move_enemy(gs, sv, i, patrol.axis, -cell_size) == patrol.enemy_near) {
                gs.enemy_dir[i] = forward;
            }
        }
    }
}

void place_enemies(GameState& gs, std::span<const Cell> starts) {
    for (std::size_t i = 1; i <= starts.size(); ++i) {
        gs.enemy_x[i] = starts[i - 1].x;
        gs.enemy_y[i] = starts[i - 1].y;
        gs.enemy_dir[i] = forward;
    }
}

void draw_enemies(GameState& gs, Services& sv, std::size_t count) {
    for (std::size_t i = 1; i <= count; ++i) {
        sv.xor_sprite(gs.enemy_sprite, gs.enemy_x[i], gs.enemy_y[i]);
    }
}

}  // namespace kubra
