// death.cpp -- the death sequence: the picture of each kind of death, then the common tail
#include "play/death.h"

#include "play/clock_target.h"
#include "screens/lives_menu.h"

namespace kubra {
namespace {

// The player and what killed it are both drawn, combined, on the cell: the first two
// blits take them away and the splat stands alone.
void show_splat(GameState& gs, Services& sv, const LevelState& ls, const Sprite& killer) {
    sv.xor_sprite(gs.player_sprite, ls.player_x, ls.player_y);
    sv.xor_sprite(killer, ls.player_x, ls.player_y);
    sv.xor_sprite(gs.splat_sprite, ls.player_x, ls.player_y);
}

// Each tone waits for the one before it to end, so the lines come one per tone.
void show_time_up(Services& sv) {
    sv.clear_screen();
    for (int line = 0; line < 10; ++line) {
        sv.play_tone(600, 4.0f);
        sv.print_text("Time is up", true);
        sv.present_page();
    }
}

}  // namespace

void run_death_sequence(GameState& gs, Services& sv, const LevelState& ls) {
    switch (ls.death_kind) {
        case DeathKind::enemy:
            show_splat(gs, sv, ls, gs.enemy_sprite);
            break;
        case DeathKind::hazard:
            show_splat(gs, sv, ls, gs.hazard_sprite);
            break;
        case DeathKind::time:
            show_time_up(sv);
            break;
    }
    sv.present_page();
    sv.play_tone(400, 4.0f);  // sounds on through the pause
    wait_one_second(sv);
    --gs.lives;
    if (gs.lives == 0) {
        sv.end_program();
    }
    sv.clear_screen();
    show_lives_menu(gs, sv);
}

void wait_one_second(Services& sv) {
    const float target = sv.clock_seconds() + 1.0f;
    while (!is_due(sv.clock_seconds(), target)) {
    }
}

}  // namespace kubra
