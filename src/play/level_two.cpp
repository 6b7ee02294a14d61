// level_two.cpp -- level two: its set-up with the countdown display, its cell check and its ending
#include <cstddef>
#include <cstdint>

#include "play/countdown.h"
#include "play/death.h"
#include "play/diamonds.h"
#include "play/level_loop.h"
#include "play/level_two_map.h"
#include "play/levels.h"
#include "play/walls.h"
#include "screens/closing.h"
#include "screens/story.h"

namespace kubra {
namespace {

constexpr std::size_t enemy_count = level_two::enemy_starts.size();

LevelState set_up(GameState& gs, Services& sv) {
    LevelState ls;
    gs.hazard_spot = 0;
    gs.hazard_shown = 0;
    gs.enemy_set = 2;
    gs.time_left = 99;
    ls.player_x = level_two::player_start.x;
    ls.player_y = level_two::player_start.y;
    ls.diamonds_left = static_cast<std::int16_t>(level_two::diamonds.size());
    ls.diamond_state.fill(DiamondState::present);
    for (std::size_t i = 1; i <= enemy_count; ++i) {
        gs.enemy_x[i] = level_two::enemy_starts[i - 1].x;
        gs.enemy_y[i] = level_two::enemy_starts[i - 1].y;
        gs.enemy_dir[i] = 1;  // forward
    }
    ls.blocked = false;
    gs.level_done = false;
    sv.clear_screen();
    draw_walls(sv, gs.yellow_wall_sprite, level_two::border, level_two::field);
    draw_diamonds(gs, sv, level_two::diamonds, level_two::diamond_draw_order);
    for (std::size_t i = 1; i <= enemy_count; ++i) {
        sv.xor_sprite(gs.enemy_sprite, gs.enemy_x[i], gs.enemy_y[i]);
    }
    // The number goes first; from now on only it is printed again, so the label keeps
    // this colour.
    sv.set_text_colour(1);
    sv.locate_text(1, 8);
    sv.print_number(gs.time_left, true);
    sv.locate_text(1, 1);
    sv.print_text("Time =", true);
    sv.xor_sprite(gs.player_sprite, ls.player_x, ls.player_y);
    sv.present_page();
    ls.next_enemy_step = sv.clock_seconds() + 0.2f;
    ls.next_tick = sv.clock_seconds() + 1.0f;
    return ls;
}

Outcome check_cell(GameState& gs, Services& sv, LevelState& ls) {
    const Cell cell{ls.player_x, ls.player_y};
    if (is_solid(level_two::field, cell)) {
        ls.blocked = true;
    }
    take_diamonds(gs, sv, ls, level_two::diamonds);
    if (enemy_on_player(gs, ls, enemy_count)) {
        sv.xor_sprite(gs.player_sprite, cell.x, cell.y);
        ls.death_kind = DeathKind::enemy;
        return Outcome::died;
    }
    if (hazard_cell(gs) == cell) {
        sv.xor_sprite(gs.player_sprite, cell.x, cell.y);
        ls.death_kind = DeathKind::hazard;
        return Outcome::died;
    }
    return Outcome::go_on;
}

constexpr LevelRules rules{
    .up_clamp_row = 10,
    .enemy_count = enemy_count,
    .check_cell = check_cell,
    .each_second = run_second,
};

}  // namespace

void play_level_two(GameState& gs, Services& sv) {
    show_level_two_briefing(gs, sv);
    for (;;) {
        LevelState ls = set_up(gs, sv);
        const Outcome end = run_level_loop(gs, sv, ls, rules);
        if (end == Outcome::won) {
            sv.clear_screen();
            sv.present_page();
            show_demo_end_screen(sv);
        }
        if (end == Outcome::left) {
            return;
        }
        // A death with lives left: start over from the set-up, without the briefing.
        run_death_sequence(gs, sv, ls);
    }
}

}  // namespace kubra
