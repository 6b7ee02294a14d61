// intro.cpp -- the two pages of the intro story
#include "screens/intro.h"

#include <array>

#include "screens/menu.h"
#include "screens/scenery.h"
#include "screens/text_lines.h"

namespace kubra {

namespace {

// "rearanged" and "molecues", the missing blanks after "matter," and "planet." and the
// trailing blank after "fix the " are the game's own text, kept on purpose.
constexpr std::array<TextLine, 8> intro_page_one{{
    {colour::blue, "   The world is in a disorder."},
    {colour::blue, "Almost everything is not as it should be"},
    {colour::blue, "All because of a scientific experiment"},
    {colour::blue, "to create matter out of anti matter,that"},
    {colour::blue, "went wrong and created a void that"},
    {colour::blue, "nearly covered the whole planet.The void"},
    {colour::blue, "rearanged all the molecules and"},
    {colour::blue, "particles. Only one man can save us all."},
}};

constexpr std::array<TextLine, 8> intro_page_two{{
    {colour::blue, "He was partially infected by the void,"},
    {colour::blue, "and it gave him the power to fix the "},
    {colour::blue, "damaged molecues and particles with"},
    {colour::blue, "his mind.Once he fixes some particles"},
    {colour::blue, "and or molecules, it causes a chain"},
    {colour::blue, "reaction and all the molecules and"},
    {colour::blue, "or particles of that type become fixed."},
    {colour::blue, "   He sees these as.... Kubra."},
}};

}  // namespace

void show_intro(GameState& gs, Services& sv) {
    sv.clear_screen();
    gs.scenery_line_colour = colour::red;
    gs.scenery_fill_colour = colour::red;
    gs.scenery_paint_background = PaintBackground::no;
    draw_scenery(gs, sv);
    print_lines(sv, intro_page_one);
    sv.present_page();
    wait_any_key(sv);

    // Page two keeps the background switch that page one left: a blue outline on black.
    sv.clear_screen();
    gs.scenery_fill_colour = colour::black;
    gs.scenery_line_colour = colour::blue;
    draw_scenery(gs, sv);
    print_lines(sv, intro_page_two);
    sv.present_page();
    wait_any_key(sv);
    sv.clear_screen();
}

}  // namespace kubra
