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
    {colour::blue, "  The man decided to try his first"},
    {colour::blue, "attempt at gathering matter. He realized"},
    {colour::blue, "he was only allowed to screw up a"},
    {colour::blue, "certain amount of times before the"},
    {colour::blue, "matter was unatainable."},
    {colour::red, "Level 1"},
    {colour::light_green, "Objective:"},
    {colour::light_green, "Collect all diamonds"},
}};

// "To bad", "cant", "buy lookking" and "Colect" are the game's own spelling, kept on purpose.
constexpr std::array<TextLine, 8> level_two_briefing{{
    {colour::green, "     The man needed a new kind of"},
    {colour::green, "matter. The other kinds were a bonus."},
    {colour::green, "But this one was needed. To bad"},
    {colour::green, "he cant tell buy lookking which"},
    {colour::green, "kind of matter it is."},
    {colour::yellow, "Level 2"},
    {colour::light_blue, "Colect far diamond"},
    {colour::light_blue, "Press Space"},
}};

}  // namespace

void show_level_one_briefing(GameState& gs, Services& sv) {
    sv.clear_screen();
    sv.present_page();
    gs.scenery_background = colour::light_cyan;
    gs.scenery_line_colour = colour::red;
    gs.scenery_fill_colour = colour::red;
    gs.scenery_paint_background = PaintBackground::yes;
    draw_scenery(gs, sv);
    print_lines(sv, level_one_briefing);
    wait_any_key(sv);
}

void show_level_two_briefing(GameState& gs, Services& sv) {
    // The screen keeps the previous picture until the briefing is complete.
    sv.clear_screen();
    gs.scenery_background = colour::brown;
    gs.scenery_line_colour = colour::red;
    gs.scenery_fill_colour = colour::brown;
    gs.scenery_paint_background = PaintBackground::yes;
    draw_scenery(gs, sv);
    print_lines(sv, level_two_briefing);
    // "Press Space" stands for the prompt, and only Space ends this screen.
    sv.present_page();
    wait_for_space(sv);
}

}  // namespace kubra
