// level_loop.h -- the move-and-check loop both levels run, given what differs between them
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "play/cell.h"
#include "play/level_state.h"
#include "play/patrol.h"
#include "state/game_state.h"

namespace kubra {

// A level's part in the loop: its routines, and the tables of its map that the shared code
// works over. check_cell and each_second return go_on or died; on died they have set
// death_kind, and the move or step that called them is abandoned.
struct LevelRules {
    // The level's start, and its restart after a death: fresh level state, and the field
    // drawn and presented.
    LevelState (*set_up)(GameState& gs, Services& sv);
    // A move up that ends on this row is put back on the row below it.
    std::int16_t up_clamp_row;
    // Enemies 1 to enemy_count are tested for a hit.
    std::size_t enemy_count;
    // Called by a move with the player's coordinates already on the new cell.
    PlayOutcome (*check_cell)(GameState& gs, Services& sv, LevelState& ls);
    // Called once per iteration after the enemy step; null when the level has none.
    PlayOutcome (*each_second)(GameState& gs, Services& sv, LevelState& ls,
                               const LevelRules& rules);
    // What follows the win.
    void (*complete)(GameState& gs, Services& sv);
    // The patrol table that step_enemies walks the enemies by.
    std::span<const Patrol> patrols{};
    // The spots among which the hazard jumps; empty when the level has none.
    std::span<const Cell> hazard_spots{};
};

// Called by each level routine after its briefing: the set-up, then the loop, and after a
// death with lives left the set-up again. Returns after Esc, or after the completion step.
void play_level(GameState& gs, Services& sv, const LevelRules& rules);

// Runs iterations until one ends the level's play: Esc, a death or a win (never go_on).
PlayOutcome run_level_loop(GameState& gs, Services& sv, LevelState& ls, const LevelRules& rules);

// Whether one of enemies 1 to enemy_count stands on the player's cell.
bool enemy_on_player(const GameState& gs, const LevelState& ls, std::size_t enemy_count);

// For check_cell, when the new cell holds what kills: draws the player over it there and
// returns died, for the death sequence to show the splat.
PlayOutcome meet_death(GameState& gs, Services& sv, LevelState& ls, DeathKind kind);

}  // namespace kubra
