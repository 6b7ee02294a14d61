// scaling.h -- where the picture stands in the window, and which page pixels each screen pixel
// shows
//
// The page fills a frame centred between black bars. By default (sharp) the frame is 4:3, as
// on the monitors the game was made for (its pixels are 1.2 times as tall as wide). Each page
// pixel spans length/count screen pixels: the screen pixels wholly inside it show it as it is,
// as a nearest-neighbour scaling to the largest whole multiple would, and only the one screen
// pixel where two page pixels meet blends them, by how much of it each covers. So no edge is
// blurred over more than one screen pixel and every row and column keeps its true width on
// the whole. The other modes trade the shape for crispness: integer takes whole steps only,
// so nothing is blended, and square keeps the pixels square (16:10), sharp in between.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace kubra::picture {

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

enum class ScaleMode { sharp, integer, square };

// The words that name the modes, as the command lines and the page take them.
constexpr std::string_view scale_mode_words = "sharp|integer|square";

// The mode a word names; nothing for any other word.
std::optional<ScaleMode> parse_scale_mode(std::string_view word);

// Where the page stands in width x height, centred:
//   sharp    the largest 4:3 rectangle that fits;
//   integer  whole steps across and down, those that fit whose shape is nearest 4:3 and,
//            among equals, the largest: 5 x 6 (1600 x 1200, exactly 4:3) or a multiple of it
//            where one fits; where not even one step fits (below 320 x 200), as sharp;
//   square   the largest 16:10 rectangle that fits, each page pixel square.
Rect frame_in(int width, int height, ScaleMode mode);

// The weight of a blend is out of blend_whole.
constexpr int blend_whole = 256;

// What one screen pixel along an axis shows: page pixel `first`, blended with the next one
// by next_weight / blend_whole where the two meet inside it.
struct Tap {
    int first = 0;
    int next_weight = 0;
};

// The taps of `length` screen pixels showing `count` page pixels, in order.
std::vector<Tap> taps_for(int count, int length);

// The screen pixels [begin, end) along an axis that show any of page pixels [first, last).
struct Span {
    int begin = 0;
    int end = 0;
};
Span screen_span(int count, int length, int first, int last);

}  // namespace kubra::picture
