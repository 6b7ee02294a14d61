// countdown.cpp -- level two's countdown, and its once-a-second step with the hazard's jump
#include "play/countdown.h"

#include "play/cell.h"
#include "play/clock_target.h"
#include "play/hazard.h"

namespace kubra {

PlayOutcome step_hazard_and_countdown(GameState& gs, Services& sv, LevelState& ls,
                                      const LevelRules& rules) {
    if (!is_due(sv.clock_seconds(), ls.next_tick)) {
        return PlayOutcome::go_on;
    }
    jump_hazard(gs, sv, rules.hazard_spots);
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

void tick_countdown(GameState& gs, Services& sv) {
    --gs.time_left;
    if (gs.time_left == 60) {
        sv.set_text_colour(colour::green);
    }
    if (gs.time_left == 30) {
        sv.set_text_colour(colour::yellow);
    }
    if (gs.time_left == 10) {
        sv.set_text_colour(colour::red);
    }
    sv.locate_text(1, 8);
    sv.print_number(gs.time_left, true);
}

}  // namespace kubra
