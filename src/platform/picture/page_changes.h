// page_changes.h -- the parts of the page that differ from the picture already in the window
//
// The game presents whole pages, but from one to the next mostly a sprite or two moves;
// drawing and sending only those parts keeps the window nearly free of cost.
#pragma once

#include <vector>

#include "platform/machine.h"
#include "platform/picture/scaling.h"

namespace kubra::picture {

// Rectangles of page pixels that cover every pixel where `after` differs from `before` in
// the rows `rows` (the others are not looked at); none when they are the same. Each is the
// smallest rectangle that holds the changed pixels of a run of tiles of tile_width x
// tile_height, which keeps the picture sent small: an enemy's step is the 11 x 22 pixels
// of its sprite at both places, where the tiles around them are three times as many.
std::vector<Rect> page_changes(const platform::Page& before, const platform::Page& after,
                               const platform::PageRows& rows = platform::PageRows::all());

constexpr int tile_width = 16;
constexpr int tile_height = 8;

}  // namespace kubra::picture
