// scenario.h -- what to ask of whole games: their events, and the pictures on their pages
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/runner.h"
#include "state/game_state.h"
#include "support/game_runs.h"
#include "support/names.h"

namespace kubra::test {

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

// For a failure's trace: where what a scenario wants is written (the source file, given as
// __FILE__, and the place in it: a table and its case, or a test's own lines), and that the
// stored traces' refresh, KUBRA_REFRESH_EXPECTED, does not write it.
std::string wanted_in(std::string_view file, std::string_view place);

}  // namespace kubra::test
