// page_changes.h -- the parts of the page that differ from the picture already in the window
//
// The game presents whole pages, but from one to the next mostly a sprite or two moves;
// drawing and sending only those parts keeps the window nearly free of cost.
#pragma once

#include <vector>

#include "platform/machine.h"
#include "platform/picture/scaling.h"

namespace kubra::picture {

// Rectangles of page pixels that cover every pixel where `after` differs from `before`,
// made of whole tiles of tile_width x tile_height; none when the pages are the same.
std::vector<Rect> page_changes(const platform::Page& before, const platform::Page& after);

constexpr int tile_width = 16;
constexpr int tile_height = 8;

}  // namespace kubra::picture
