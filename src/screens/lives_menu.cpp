// lives_menu.cpp -- the menu after a lost life: "Continue" or "Give Up"
#include "screens/lives_menu.h"

#include <array>

#include "screens/menu.h"
#include "screens/text_lines.h"

namespace kubra {

namespace {

enum LivesChoice { continue_game = 1, give_up = 2 };

// Printed in this order, "Continue" last, so the text colour is left at 12 for the level.
constexpr std::array<PlacedText, 2> lives_menu_lines{{
    {colour::light_blue, 14, 15, "Give Up"},
    {colour::light_red, 12, 15, "Continue"},
}};

}  // namespace

void show_lives_menu(GameState& gs, Services& sv) {
    sv.clear_screen();
    sv.draw_filled_box(80, 70, 220, 160, colour::yellow);
    sv.draw_filled_box(90, 80, 210, 150, colour::black);

    // The count stands between single blanks of the numeric form and may run to the right;
    // the row starts above the panel and overlaps the top of the yellow frame.
    sv.set_text_colour(colour::red);
    sv.locate_text(9, 10);
    sv.print_text("You have", false);
    sv.print_number(gs.lives, false);
    sv.print_text("Lives left ", true);

    print_placed(sv, lives_menu_lines);
    sv.present_page();

    run_menu_selector(gs, sv, continue_game, give_up, EscAction::end_program);
    if (gs.menu_choice == give_up) {
        sv.end_program();
    }
}

}  // namespace kubra
