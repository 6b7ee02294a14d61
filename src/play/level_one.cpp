// level_one.cpp -- level one: its set-up, its cell check and the level-won screen
#include <cstdint>

#include "play/diamonds.h"
#include "play/level_loop.h"
#include "play/level_one_map.h"
#include "play/levels.h"
#include "play/patrol.h"
#include "play/walls.h"
#include "screens/briefings.h"
#include "screens/menu.h"

namespace kubra {
namespace {

// Plays level one by handing the shared level loop a set-up, a cell check and a win screen in one
// rules table. Every start, the first or one after a death, clears the screen and builds the field
// and level state again. Each move then runs the cell check, and the loop acts on the blocked flag
// or the death it reports.
LevelState set_up(GameState& gs, Services& sv) {
    LevelState ls;
    sv.clear_screen();
    ls.player_x = level_one::player_start.x;
    ls.player_y = level_one::player_start.y;
    place_enemies(gs, level_one::enemy_starts);
    gs.enemy_set = 1;
    draw_walls(sv, gs.green_wall_sprite, level_one::border, level_one::field);
    draw_diamonds(gs, sv, level_one::diamonds, level_one::diamond_draw_order);
    sv.xor_sprite(gs.player_sprite, ls.player_x, ls.player_y);
    draw_enemies(gs, sv, level_one::enemy_starts.size());
    sv.present_page();
    ls.diamond_state.fill(DiamondState::present);
    ls.diamonds_left = static_cast<std::int16_t>(level_one::diamonds.size());
    ls.blocked = false;
    gs.level_done = false;
    // Read after the field is presented, so the time spent drawing is not taken out of the first
    // 0.2 seconds before the enemies step.
    ls.next_enemy_step = sv.clock_seconds() + 0.2f;
    return ls;
}

PlayOutcome check_cell(GameState& gs, Services& sv, LevelState& ls) {
    take_diamonds(gs, sv, ls, level_one::diamonds);
    // Only flags the wall; move_player does the stepping back. A move right from the start goes
    // from column 20 to 30, solid in row 100, and is put back to 20.
    if (is_solid(level_one::field, {ls.player_x, ls.player_y})) {
        ls.blocked = true;
    }
    if (enemy_on_player(gs, ls, level_one::enemy_starts.size())) {
        return meet_death(gs, sv, ls, DeathKind::enemy);
    }
    return PlayOutcome::go_on;
}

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

constexpr LevelRules rules{
    .set_up = set_up,
    .up_clamp_row = 0,
    .enemy_count = level_one::enemy_starts.size(),
    .check_cell = check_cell,
    .each_second = nullptr,
    .complete = show_level_won,
    .patrols = level_one::patrols,
};

}  // namespace

void play_level_one(GameState& gs, Services& sv) {
    show_level_one_briefing(gs, sv);
    sv.clear_screen();
    sv.present_page();
    play_level(gs, sv, rules);
}

}  // namespace kubra
