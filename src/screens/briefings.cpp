// briefings.cpp -- the story screens shown once as each level is entered
#include "screens/briefings.h"

#include <array>

#include "screens/menu.h"
#include "screens/scenery.h"
#include "screens/text_lines.h"

namespace kubra {

namespace {

// "unatainable" is the game's own spelling, kept on purpose.
constexpr std::array<TextLine, 8> level_one_briefing{{
    {1, "  The man decided to try his first"},
    {1, "attempt at gathering matter. He realized"},
    {1, "he was only allowed to screw up a"},
    {1, "certain amount of times before the"},
    {1, "matter was unatainable."},
    {4, "Level 1"},
    {10, "Objective:"},
    {10, "Collect all diamonds"},
}};

// "To bad", "cant", "buy lookking" and "Colect" are the game's own spelling, kept on purpose.
constexpr std::array<TextLine, 8> level_two_briefing{{
    {2, "     The man needed a new kind of"},
    {2, "matter. The other kinds were a bonus."},
    {2, "But this one was needed. To bad"},
    {2, "he cant tell buy lookking which"},
    {2, "kind of matter it is."},
    {14, "Level 2"},
    {9, "Colect far diamond"},
    {9, "Press Space"},
}};

}  // namespace

void show_level_one_briefing(GameState& gs, Services& sv) {
    sv.clear_screen();
    sv.present_page();
    gs.scenery_background = 11;
    gs.scenery_line_colour = 4;
    gs.scenery_fill_colour = 4;
    gs.scenery_paint_background = paint_scenery_background;
    draw_scenery(gs, sv);
    print_lines(sv, level_one_briefing);
    wait_any_key(sv);
}

void show_level_two_briefing(GameState& gs, Services& sv) {
    // The screen keeps the previous picture until the briefing is complete.
    sv.clear_screen();
    gs.scenery_background = 6;
    gs.scenery_line_colour = 4;
    gs.scenery_fill_colour = 6;
    gs.scenery_paint_background = paint_scenery_background;
    draw_scenery(gs, sv);
    print_lines(sv, level_two_briefing);
    // "Press Space" stands for the prompt, and only Space ends this screen.
    sv.present_page();
    wait_for_space(sv);
}

}  // namespace kubra
