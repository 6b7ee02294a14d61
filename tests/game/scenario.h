// scenario.h -- whole games on the headless machine, driven by key scripts, and what to ask of them
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/runner.h"
#include "state/game_state.h"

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

// The trace is written to trace_path as kubra-headless --trace writes it, if not empty.
headless::RunResult play(const GameRun& run, const std::string& trace_path = "");

// The shell command that replays the run with kubra-headless, for failure messages.
std::string replay(const GameRun& run);

// The name as a test name: "level-one-won" becomes "level_one_won".
std::string test_name(std::string_view script);

// The whole of a file; throws std::runtime_error when it cannot be read.
std::string file_text(const std::string& path);

platform::Micros seconds(double s);

// The events of one kind, in order.
std::vector<headless::Event> events_of(const headless::RunResult& result, headless::EventKind kind);

// The tones of one frequency, in order.
std::vector<headless::Event> tones_of(const headless::RunResult& result, int hz);

// The time of the latest scripted key that has entered the buffer.
platform::Micros last_key_time(const headless::RunResult& result);

// Empty when the text stands on the page from the text row and column, each character's
// glyph in the colour on a cell of colour 0; otherwise where it first differs.
std::string text_on_page(const platform::Page& page, int row, int column, std::string_view text,
                         int colour);

// Empty when the 10 by 10 pixels below and right of the place show the sprite's picture
// alone, its colour-0 pixels black; otherwise where it first differs.
std::string sprite_on_page(const platform::Page& page, const Sprite& sprite, int x, int y);

// The menu line (1 to 4) beside which the arrow pointer stands, 0 for none, -1 for more
// than one.
int pointer_line(const platform::Page& page);

}  // namespace kubra::test
