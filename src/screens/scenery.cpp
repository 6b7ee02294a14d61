// scenery.cpp -- the box picture under the story screens
#include "screens/scenery.h"

#include <array>

namespace kubra {

namespace {

struct Line {
    int x1, y1, x2, y2;
};

struct Point {
    int x, y;
};

// A box in oblique perspective. Lines 1-4 are the front face (columns 100-180, rows 130-190),
// each running past its corners; 7 is the back edge of the top face and 5, 6 its slanted
// sides; 8 is the back edge of the right side face and 9 its slanted lower edge. Lines 1 and
// 3 end one row below the screen, where nothing is drawn.
constexpr std::array<Line, 9> scenery_lines{{
    {100, 120, 100, 200},  // 1
    {80, 130, 200, 130},   // 2
    {180, 120, 180, 200},  // 3
    {80, 190, 200, 190},   // 4
    {90, 140, 150, 95},    // 5
    {180, 130, 230, 100},  // 6
    {90, 110, 240, 110},   // 7
    {213, 95, 213, 180},   // 8
    {175, 195, 220, 165},  // 9
}};

// Each fill stays inside the face of its start point only because flood_fill never steps
// diagonally: the slanted one-pixel lines would let a diagonal fill out onto the page.
constexpr std::array<Point, 3> scenery_fills{{
    {181, 150},  // the right side face
    {178, 150},  // the front face
    {150, 120},  // the top face
}};

}  // namespace

void draw_scenery(GameState& gs, Services& sv) {
    if (gs.scenery_paint_background == PaintBackground::yes) {
        sv.flood_fill(1, 1, gs.scenery_background);
    }
    for (const Line& line : scenery_lines) {
        sv.draw_line(line.x1, line.y1, line.x2, line.y2, gs.scenery_line_colour);
    }
    // A fill that starts on a pixel of its own colour colours nothing: that is how intro page 2
    // and the level-two briefing show the box only as lines.
    for (const Point& start : scenery_fills) {
        sv.flood_fill(start.x, start.y, gs.scenery_fill_colour);
    }
}

}  // namespace kubra
