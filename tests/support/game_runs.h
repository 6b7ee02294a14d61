// game_runs.h -- whole games on the headless runner, as the key scripts of tests/game/scripts
// give them
#pragma once

#include <string>
#include <vector>

#include "platform/headless/runner.h"

namespace kubra::test {

// One whole game: a key script of tests/game/scripts, whose first comment lines hold a
// header such as
//   # run: clock 43200, until 4.5, after level-one-set-up.keys
// The game starts at `clock` (it seeds the hazard's jumps, so a route holds for its clock
// only) and plays the keys of the scripts named after `after` (each with its own `after`,
// in turn) and then the script's own; it stops at `until` seconds of virtual time unless
// it ends first.
struct GameRun {
    std::string script;              // the name, without .keys
    std::vector<std::string> files;  // the scripts whose keys it plays, in order, itself last
    double clock = 0;
    double until = 0;
};

// The run of tests/game/scripts/NAME.keys, as its header gives it; throws
// std::runtime_error for a script that cannot be read or has no header.
GameRun game_run(const std::string& name);

// The names of every key script in tests/game/scripts, in order.
std::vector<std::string> all_scripts();

// The keys of all the run's scripts, as one script.
std::string keys_of(const GameRun& run);

// The runner's options for the run.
headless::RunOptions options_for(const GameRun& run);

// The trace is written to trace_path as kubra-headless --trace writes it, if not empty.
headless::RunResult play(const GameRun& run, const std::string& trace_path = "");

// The shell command that replays the run with kubra-headless, for failure messages.
std::string replay(const GameRun& run);

platform::Micros seconds(double s);

}  // namespace kubra::test
