// closing.cpp -- the quit screen and the demo-end screen, the two screens that end the program
#include "screens/closing.h"

#include <array>

#include "screens/menu.h"
#include "screens/text_lines.h"

namespace kubra {

namespace {

// The three version lines of the game differ on purpose: "ver.0.002.5" on the title menu,
// "ver 0.002.5" here and "ver. 0.002.5" on the demo-end screen.
constexpr std::array<TextLine, 7> quit_text{{
    {colour::light_green, "Kubra ver 0.002.5"},
    {colour::light_green, ""},
    {colour::light_green, ""},
    {colour::light_cyan, "   Thank you for playing this game!"},
    {colour::light_cyan, "   I hope you enjoyed it!"},
    {colour::light_cyan, ""},
    {colour::light_cyan, ""},
}};

// "Unfortunetly", "abondoned" and "intersted", the missing blanks after the commas and points,
// and the trailing blanks are the game's own text, kept on purpose.
constexpr std::array<TextLine, 14> demo_end_text{{
    {colour::light_green, "   Kubra ver. 0.002.5"},
    {colour::light_green, "  You have reached the end of the demo."},
    {colour::light_green, ""},
    {colour::green, "Unfortunetly,I have abondoned this"},
    {colour::green, "game.I no longer am intersted in "},
    {colour::green, "coding this game.There just isn't"},
    {colour::green, "enough promise in the engine. "},
    {colour::green, "But I may re-release this game in a"},
    {colour::green, "brand new engine and format!"},
    {colour::green, ""},
    {colour::light_cyan, "   Thank you for playing this game!"},
    {colour::light_cyan, "   I hope you enjoyed it!"},
    {colour::light_cyan, ""},
    {colour::light_cyan, ""},
}};

// The same on both screens; the author is the one named on the title menu. "Auther" is the
// game's own spelling, kept on purpose.
constexpr std::array<TextLine, 4> credits{{
    {colour::light_red, "   Auther:   The Kubra team"},
    {colour::light_red, "   Official Website:"},
    {colour::light_red, "   kubra.example.org"},
    {colour::light_red, "   Email:    kubra@example.org"},
}};

[[noreturn]] void show_closing_screen(Services& sv, std::span<const TextLine> text) {
    sv.clear_screen();
    print_lines(sv, text);
    print_lines(sv, credits);
    sv.present_page();
    wait_any_key(sv);
    sv.end_program();
}

}  // namespace

void show_quit_screen(Services& sv) {
    show_closing_screen(sv, quit_text);
}

void show_demo_end_screen(Services& sv) {
    show_closing_screen(sv, demo_end_text);
}

}  // namespace kubra
