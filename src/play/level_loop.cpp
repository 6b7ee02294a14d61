// level_loop.cpp -- one iteration of play: a key, at most one move, the enemy step, Esc, completion
#include "play/level_loop.h"

#include <optional>
#include <string>

#include "play/cell.h"
#include "play/clock_target.h"
#include "play/death.h"
#include "play/patrol.h"

namespace kubra {
namespace {

struct Move {
    std::int16_t dx;
    std::int16_t dy;
};

std::optional<Move> move_for_key(const std::string& key) {
    if (key == "8" || key == key_up) {
        return Move{0, -cell_size};
    }
    if (key == "2" || key == key_down) {
        return Move{0, cell_size};
    }
    if (key == "4" || key == key_left) {
        return Move{-cell_size, 0};
    }
    if (key == "6" || key == key_right) {
        return Move{cell_size, 0};
    }
    return std::nullopt;
}

// The border lines of both levels; the top one is the level's own (LevelRules).
constexpr std::int16_t down_clamp_row = 180;
constexpr std::int16_t left_clamp_column = 0;
constexpr std::int16_t right_clamp_column = 300;

// A move that ends on the border line of its direction is put back one cell.
void clamp(LevelState& ls, const LevelRules& rules, Move move) {
    if (move.dy < 0 && ls.player_y == rules.up_clamp_row) {
        ls.player_y += cell_size;
    }
    if (move.dy > 0 && ls.player_y == down_clamp_row) {
        ls.player_y -= cell_size;
    }
    if (move.dx < 0 && ls.player_x == left_clamp_column) {
        ls.player_x += cell_size;
    }
    if (move.dx > 0 && ls.player_x == right_clamp_column) {
        ls.player_x -= cell_size;
    }
}

PlayOutcome move_player(GameState& gs, Services& sv, LevelState& ls, const LevelRules& rules,
                        Move move) {
    sv.xor_sprite(gs.player_sprite, ls.player_x, ls.player_y);
    ls.player_x += move.dx;
    ls.player_y += move.dy;
    // Deliberate: a move left or right is clamped before the cell check, a move up or down
    // after it, so that a move off the top or bottom row checks the border cell beyond
    // while one off a side column checks the player's own cell. Neither finds a border
    // cell solid; the clamps alone keep the player inside.
    if (move.dx != 0) {
        clamp(ls, rules, move);
    }
    if (rules.check_cell(gs, sv, ls) == PlayOutcome::died) {
        return PlayOutcome::died;
    }
    if (ls.blocked) {
        ls.player_x -= move.dx;
        ls.player_y -= move.dy;
        ls.blocked = false;
    }
    if (move.dy != 0) {
        clamp(ls, rules, move);
    }
    sv.xor_sprite(gs.player_sprite, ls.player_x, ls.player_y);
    sv.present_page();
    return PlayOutcome::go_on;
}

PlayOutcome run_iteration(GameState& gs, Services& sv, LevelState& ls, const LevelRules& rules) {
    const std::string key = sv.poll_key();
    if (const std::optional<Move> move = move_for_key(key)) {
        if (move_player(gs, sv, ls, rules, *move) == PlayOutcome::died) {
            return PlayOutcome::died;
        }
    }
    if (is_due(sv.clock_seconds(), ls.next_enemy_step)) {
        step_enemies(gs, sv, rules.patrols);
        // From a fresh reading, so the time the step took is added to the period.
        ls.next_enemy_step = sv.clock_seconds() + 0.2f;
        if (enemy_on_player(gs, ls, rules.enemy_count)) {
            ls.death_kind = DeathKind::enemy;
            return PlayOutcome::died;
        }
    }
    if (rules.each_second != nullptr && rules.each_second(gs, sv, ls, rules) == PlayOutcome::died) {
        return PlayOutcome::died;
    }
    if (key == key_esc) {
        gs.leave_to_title = LeaveToTitle::yes;
        return PlayOutcome::left;
    }
    // Last of all, so that a death in the same iteration comes before the win.
    if (ls.diamonds_left == 0) {
        gs.level_done = true;
        ++gs.level;
        return PlayOutcome::won;
    }
    return PlayOutcome::go_on;
}

}  // namespace

bool enemy_on_player(const GameState& gs, const LevelState& ls, std::size_t enemy_count) {
    for (std::size_t i = 1; i <= enemy_count; ++i) {
        if (gs.enemy_x[i] == ls.player_x && gs.enemy_y[i] == ls.player_y) {
            return true;
        }
    }
    return false;
}

PlayOutcome meet_death(GameState& gs, Services& sv, LevelState& ls, DeathKind kind) {
    sv.xor_sprite(gs.player_sprite, ls.player_x, ls.player_y);
    ls.death_kind = kind;
    return PlayOutcome::died;
}

void play_level(GameState& gs, Services& sv, const LevelRules& rules) {
    for (;;) {
        LevelState ls = rules.set_up(gs, sv);
        const PlayOutcome end = run_level_loop(gs, sv, ls, rules);
        if (end == PlayOutcome::won) {
            rules.complete(gs, sv);
            return;
        }
        if (end == PlayOutcome::left) {
            return;
        }
        // On the last life the program ends in the death sequence; otherwise it returns
        // after Continue, and the level starts over without its briefing.
        run_death_sequence(gs, sv, ls);
    }
}

PlayOutcome run_level_loop(GameState& gs, Services& sv, LevelState& ls, const LevelRules& rules) {
    for (;;) {
        const PlayOutcome outcome = run_iteration(gs, sv, ls, rules);
        if (outcome != PlayOutcome::go_on) {
            return outcome;
        }
    }
}

}  // namespace kubra
