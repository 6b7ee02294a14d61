// level_one.cpp -- level one: its set-up, its cell check and the level-won screen
#include <cstddef>
#include <cstdint>

#include "play/death.h"
#include "play/diamonds.h"
#include "play/level_loop.h"
#include "play/level_one_map.h"
#include "play/levels.h"
#include "play/walls.h"
#include "screens/menu.h"
#include "screens/story.h"

namespace kubra {
namespace {

constexpr std::size_t enemy_count = level_one::enemy_starts.size();

LevelState set_up(GameState& gs, Services& sv) {
    LevelState ls;
    sv.clear_screen();
    ls.player_x = level_one::player_start.x;
    ls.player_y = level_one::player_start.y;
    for (std::size_t i = 1; i <= enemy_count; ++i) {
        gs.enemy_x[i] = level_one::enemy_starts[i - 1].x;
        gs.enemy_y[i] = level_one::enemy_starts[i - 1].y;
    }
    gs.enemy_set = 1;
    draw_walls(sv, gs.green_wall_sprite, level_one::border, level_one::field);
    draw_diamonds(gs, sv, level_one::diamonds, level_one::diamond_draw_order);
    sv.xor_sprite(gs.player_sprite, ls.player_x, ls.player_y);
    for (std::size_t i = 1; i <= enemy_count; ++i) {
        sv.xor_sprite(gs.enemy_sprite, gs.enemy_x[i], gs.enemy_y[i]);
    }
    sv.present_page();
    ls.diamond_state.fill(DiamondState::present);
    for (std::size_t i = 1; i <= enemy_count; ++i) {
        gs.enemy_dir[i] = 1;  // forward
    }
    ls.diamonds_left = static_cast<std::int16_t>(level_one::diamonds.size());
    ls.blocked = false;
    gs.level_done = false;
    ls.next_enemy_step = sv.clock_seconds() + 0.2f;
    return ls;
}

Outcome check_cell(GameState& gs, Services& sv, LevelState& ls) {
    const Cell cell{ls.player_x, ls.player_y};
    take_diamonds(gs, sv, ls, level_one::diamonds);
    if (is_solid(level_one::field, cell)) {
        ls.blocked = true;
    }
    if (enemy_on_player(gs, ls, enemy_count)) {
        sv.xor_sprite(gs.player_sprite, cell.x, cell.y);
        ls.death_kind = DeathKind::enemy;
        return Outcome::died;
    }
    return Outcome::go_on;
}

constexpr LevelRules rules{
    .up_clamp_row = 0,
    .enemy_count = enemy_count,
    .check_cell = check_cell,
    .each_second = nullptr,
};

void show_level_won(GameState& gs, Services& sv) {
    sv.clear_screen();
    sv.present_page();
    // Deliberately in whatever text colour is current: 15 from the briefing's prompt, or
    // 12 from the lives menu's "Continue" after a death.
    sv.print_text("You have beat this level!", true);
    sv.present_page();
    ++gs.lives;
    wait_for_space(sv);
    sv.clear_screen();
    sv.present_page();
}

}  // namespace

void play_level_one(GameState& gs, Services& sv) {
    show_level_one_briefing(gs, sv);
    sv.clear_screen();
    sv.present_page();
    for (;;) {
        LevelState ls = set_up(gs, sv);
        const Outcome end = run_level_loop(gs, sv, ls, rules);
        if (end == Outcome::won) {
            show_level_won(gs, sv);
            return;
        }
        if (end == Outcome::left) {
            return;
        }
        // A death with lives left: start over from the set-up, without the briefing.
        run_death_sequence(gs, sv, ls);
    }
}

}  // namespace kubra
