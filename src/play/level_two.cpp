// level_two.cpp -- level two: its set-up with the countdown display, its cell check and its ending
#include <cstdint>

#include "play/countdown.h"
#include "play/diamonds.h"
#include "play/hazard.h"
#include "play/level_loop.h"
#include "play/level_two_map.h"
#include "play/levels.h"
#include "play/patrol.h"
#include "play/walls.h"
#include "screens/briefings.h"
#include "screens/closing.h"

namespace kubra {
namespace {

// Plays level two on the same loop as level one, adding a countdown and a jumping hazard through
// the once-a-second hook in its rules table. The set-up resets both along with the field, so a
// restart after a death gets the full 99 seconds again. The cell check covers what the player
// walks into, and the win leads to a closing screen that does not return.
LevelState set_up(GameState& gs, Services& sv) {
    LevelState ls;
    // With the hazard marked as not shown, the first jump skips its erasing blit, which on a
    // freshly cleared screen would draw a stray hazard instead.
    gs.hazard_spot = 0;
    gs.hazard_shown = HazardShown::no;
    gs.enemy_set = 2;
    gs.time_left = 99;
    ls.player_x = level_two::player_start.x;
    ls.player_y = level_two::player_start.y;
    // Taking the three other diamonds only brings 4 down to 1, so the count cannot reach 0 without
    // the far one.
    ls.diamonds_left = static_cast<std::int16_t>(level_two::diamonds.size());
    ls.diamond_state.fill(DiamondState::present);
    place_enemies(gs, level_two::enemy_starts);
    ls.blocked = false;
    gs.level_done = false;
    sv.clear_screen();
    draw_walls(sv, gs.yellow_wall_sprite, level_two::border, level_two::field);
    draw_diamonds(gs, sv, level_two::diamonds, level_two::diamond_draw_order);
    draw_enemies(gs, sv, level_two::enemy_starts.size());
    // The number goes first; from now on only it is printed again, so the label keeps
    // this colour.
    sv.set_text_colour(colour::blue);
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

PlayOutcome check_cell(GameState& gs, Services& sv, LevelState& ls) {
    const Cell cell{ls.player_x, ls.player_y};
    if (is_solid(level_two::field, cell)) {
        ls.blocked = true;
    }
    take_diamonds(gs, sv, ls, level_two::diamonds);
    if (enemy_on_player(gs, ls, level_two::enemy_starts.size())) {
        return meet_death(gs, sv, ls, DeathKind::enemy);
    }
    // Catches the player walking onto the hazard; step_hazard_and_countdown catches the hazard
    // landing on the player. If an enemy shares the cell, the check above has already settled the
    // kind of death.
    if (hazard_cell(gs) == cell) {
        return meet_death(gs, sv, ls, DeathKind::hazard);
    }
    return PlayOutcome::go_on;
}

[[noreturn]] void end_the_demo(GameState&, Services& sv) {
    sv.clear_screen();
    sv.present_page();
    show_demo_end_screen(sv);
}

constexpr LevelRules rules{
    .set_up = set_up,
    .up_clamp_row = 10,
    .enemy_count = level_two::enemy_starts.size(),
    .check_cell = check_cell,
    .each_second = step_hazard_and_countdown,
    .complete = end_the_demo,
    .patrols = level_two::patrols,
    .hazard_spots = level_two::hazard_spots,
};

}  // namespace

void play_level_two(GameState& gs, Services& sv) {
    show_level_two_briefing(gs, sv);
    play_level(gs, sv, rules);
}

}  // namespace kubra
