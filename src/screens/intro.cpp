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
    {1, "   The world is in a disorder."},
    {1, "Almost everything is not as it should be"},
    {1, "All because of a scientific experiment"},
    {1, "to create matter out of anti matter,that"},
    {1, "went wrong and created a void that"},
    {1, "nearly covered the whole planet.The void"},
    {1, "rearanged all the molecules and"},
    {1, "particles. Only one man can save us all."},
}};

constexpr std::array<TextLine, 8> intro_page_two{{
    {1, "He was partially infected by the void,"},
    {1, "and it gave him the power to fix the "},
    {1, "damaged molecues and particles with"},
    {1, "his mind.Once he fixes some particles"},
    {1, "and or molecules, it causes a chain"},
    {1, "reaction and all the molecules and"},
    {1, "or particles of that type become fixed."},
    {1, "   He sees these as.... Kubra."},
}};

}  // namespace

void show_intro(GameState& gs, Services& sv) {
    sv.clear_screen();
    gs.scenery_line_colour = 4;
    gs.scenery_fill_colour = 4;
    gs.scenery_paint_background = 0;
    draw_scenery(gs, sv);
    print_lines(sv, intro_page_one);
    sv.present_page();
    wait_any_key(sv);

    // Page two keeps the background switch that page one left: a blue outline on black.
    sv.clear_screen();
    gs.scenery_fill_colour = 0;
    gs.scenery_line_colour = 1;
    draw_scenery(gs, sv);
    print_lines(sv, intro_page_two);
    sv.present_page();
    wait_any_key(sv);
    sv.clear_screen();
}

}  // namespace kubra
