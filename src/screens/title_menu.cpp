// title_menu.cpp -- the title menu with its four lines, and the instructions screen
#include "screens/title_menu.h"

#include <array>

#include "screens/closing.h"
#include "screens/intro.h"
#include "screens/menu.h"
#include "screens/text_lines.h"

namespace kubra {

namespace {

enum TitleChoice { play_game = 1, instructions = 2, intro = 3, quit = 4 };

// The title and the credit stand above the red-framed panel, the four lines inside it.
// The credit names the author of the closing screens' credits.
// The lines are printed in this order, "Play game" last; the pointer starts beside it.
constexpr std::array<PlacedText, 6> title_texts{{
    {colour::blue, 6, 10, "Kubra ver.0.002.5"},
    {colour::red, 8, 6, "By the Kubra team"},
    {colour::green, 14, 15, "Instructions"},
    {colour::light_red, 16, 15, "Intro"},
    {colour::light_cyan, 18, 15, "Quit"},
    {colour::light_green, 12, 15, "Play game"},
}};

void draw_title(GameState& gs, Services& sv) {
    sv.clear_screen();
    sv.present_page();
    for (int x = 0; x <= 300; x += 20) {
        sv.xor_sprite(gs.player_sprite, x, 0);
    }
    for (int x = 0; x <= 300; x += 20) {
        sv.xor_sprite(gs.player_sprite, x, 180);
    }
    sv.draw_filled_box(80, 70, 220, 160, colour::red);
    sv.draw_filled_box(90, 80, 210, 150, colour::black);
    print_placed(sv, title_texts);
    sv.set_text_colour(colour::yellow);
    sv.present_page();
}

// What is drawn after a line of the instructions: the player to the right of the first, and
// the two things that must not be touched just after "such as:".
enum class Then { nothing, player, enemy_and_hazard };

struct InstructionLine {
    const char* text;
    Then then;
};

// "charecter" and "enimies" are the game's own spelling, kept on purpose.
constexpr std::array<InstructionLine, 8> instruction_lines{{
    {"You are the red block on the screen:", Then::player},
    {"You may use either the keypad or", Then::nothing},
    {"  the numeric keypad to move your guy.", Then::nothing},
    {"And you must not let your charecter", Then::nothing},
    {"Touch any enimies such as:", Then::enemy_and_hazard},
    {"Or not let the clock reach zero", Then::nothing},
    {"The mission objections vary from each", Then::nothing},
    {"level.", Then::nothing},
}};

}  // namespace

void run_title_menu(GameState& gs, Services& sv) {
    for (;;) {
        draw_title(gs, sv);
        run_menu_selector(gs, sv, play_game, quit, EscAction::quit_screen);
        switch (gs.menu_choice) {
            case play_game:
                sv.clear_screen();
                sv.present_page();
                gs.level = 1;
                return;
            case instructions:
                show_instructions(gs, sv);
                break;
            case intro:
                show_intro(gs, sv);
                break;
            case quit:
                show_quit_screen(sv);
        }
    }
}

void show_instructions(GameState& gs, Services& sv) {
    sv.set_text_colour(colour::yellow);
    sv.clear_screen();
    for (const InstructionLine& line : instruction_lines) {
        sv.print_text(line.text, true);
        switch (line.then) {
            case Then::nothing:
                break;
            case Then::player:
                sv.xor_sprite(gs.player_sprite, 290, 0);
                break;
            case Then::enemy_and_hazard:
                // Printing row 6 afterwards covers the bottom pixel row of both pictures.
                sv.xor_sprite(gs.enemy_sprite, 210, 30);
                sv.xor_sprite(gs.hazard_sprite, 220, 30);
                break;
        }
    }
    // The screen's own prompt, without the leading blanks of wait_any_key's.
    sv.set_text_colour(colour::white);
    sv.print_text("Press any key to continue", true);
    sv.present_page();
    wait_for_key(sv);
    sv.clear_screen();
}

}  // namespace kubra
