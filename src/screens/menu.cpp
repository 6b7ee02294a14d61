// menu.cpp -- the arrow-pointer menu selector and the key waits
#include "screens/menu.h"

#include <string>

#include "screens/closing.h"

namespace kubra {

namespace {

// The menus print their lines at text column 15 on every other text row from row 12; the
// pointer stands left of the text and begins one pixel above its line's characters.
constexpr int pointer_x = 94;
constexpr int first_pointer_y = 87;
constexpr int line_spacing = 16;

bool is_up(const std::string& key) {
    return key == "8" || key == key_up;
}
bool is_down(const std::string& key) {
    return key == "2" || key == key_down;
}
bool is_confirm(const std::string& key) {
    return key == key_enter || key == key_space;
}

}  // namespace

void run_menu_selector(GameState& gs, Services& sv, int first_choice, int last_choice,
                       EscAction esc) {
    gs.menu_choice = 1;
    int pointer_y = first_pointer_y;
    sv.xor_sprite(gs.arrow_sprite, pointer_x, pointer_y);
    sv.present_page();

    // The same xor_sprite erases the pointer and draws it again one line over.
    const auto move_pointer = [&](int step) {
        sv.xor_sprite(gs.arrow_sprite, pointer_x, pointer_y);
        pointer_y += step;
        sv.xor_sprite(gs.arrow_sprite, pointer_x, pointer_y);
        sv.present_page();
    };

    for (;;) {
        const std::string key = sv.poll_key();
        // A press at a bound draws and presents nothing.
        if (is_up(key)) {
            if (gs.menu_choice > first_choice) {
                --gs.menu_choice;
                move_pointer(-line_spacing);
            }
        } else if (is_down(key)) {
            if (gs.menu_choice < last_choice) {
                ++gs.menu_choice;
                move_pointer(line_spacing);
            }
        } else if (is_confirm(key)) {
            // Leaves the drawing page as it was before the pointer; the screen keeps showing
            // the pointer until the caller presents again.
            sv.xor_sprite(gs.arrow_sprite, pointer_x, pointer_y);
            return;
        } else if (key == key_esc) {
            switch (esc) {
                case EscAction::quit_screen:
                    show_quit_screen(sv);
                case EscAction::end_program:
                    sv.end_program();
            }
        }
    }
}

void wait_any_key(Services& sv) {
    sv.set_text_colour(colour::white);
    sv.print_text("    Press any key to continue", true);
    sv.present_page();
    wait_for_key(sv);
}

void wait_for_key(Services& sv) {
    while (sv.poll_key().empty()) {
    }
}

void wait_for_space(Services& sv) {
    while (sv.poll_key() != key_space) {
    }
}

}  // namespace kubra
