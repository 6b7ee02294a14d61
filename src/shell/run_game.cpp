// run_game.cpp -- start-up, then the main loop from the title menu to the levels and back
#include "shell/run_game.h"

#include "play/levels.h"
#include "screens/title_menu.h"
#include "shell/sprites.h"

namespace kubra {

void run_game(GameState& gs, Services& sv) {
    // The storage of the eight sprites is their fields in gs, there before start-up begins.

    // The only seeding of the run; the reading is widened to double without change.
    sv.seed_random(static_cast<double>(sv.clock_seconds()));
    gs.lives = 5;
    gs.leave_to_title = LeaveToTitle::no;
    sv.set_screen_mode();
    sv.clear_screen();
    build_sprites(gs, sv);

    for (;;) {
        run_title_menu(gs, sv);
        // Level two is tested after level one has returned, so a won level one goes straight
        // on to level two. Every pass ends with leave_to_title yes (2) in play, but the loop
        // decides only by that test.
        do {
            if (gs.level == 1) {
                play_level_one(gs, sv);
            }
            if (gs.level == 2) {
                play_level_two(gs, sv);
            }
        } while (gs.leave_to_title != LeaveToTitle::yes);
        gs.leave_to_title = LeaveToTitle::no;
    }
}

}  // namespace kubra
