// scaling.h -- where the picture stands in the window, and which page pixels each screen pixel
// shows
//
// The page fills a 4:3 frame, as on the monitors the game was made for (its pixels are 1.2
// times as tall as wide), centred between black bars. Each page pixel spans length/count
// screen pixels: the screen pixels wholly inside it show it as it is, as a nearest-neighbour
// scaling to the largest whole multiple would, and only the one screen pixel where two page
// pixels meet blends them, by how much of it each covers. So no edge is blurred over more
// than one screen pixel and every row and column keeps its true width on the whole.
#pragma once

#include <vector>

namespace kubra::picture {

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The largest 4:3 rectangle that fits in width x height, centred.
Rect frame_in(int width, int height);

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
