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
    {10, "Kubra ver 0.002.5"},
    {10, ""},
    {10, ""},
    {11, "   Thank you for playing this game!"},
    {11, "   I hope you enjoyed it!"},
    {11, ""},
    {11, ""},
}};

// "Unfortunetly", "abondoned" and "intersted", the missing blanks after the commas and points,
// and the trailing blanks are the game's own text, kept on purpose.
constexpr std::array<TextLine, 14> demo_end_text{{
    {10, "   Kubra ver. 0.002.5"},
    {10, "  You have reached the end of the demo."},
    {10, ""},
    {2, "Unfortunetly,I have abondoned this"},
    {2, "game.I no longer am intersted in "},
    {2, "coding this game.There just isn't"},
    {2, "enough promise in the engine. "},
    {2, "But I may re-release this game in a"},
    {2, "brand new engine and format!"},
    {2, ""},
    {11, "   Thank you for playing this game!"},
    {11, "   I hope you enjoyed it!"},
    {11, ""},
    {11, ""},
}};

// The same on both screens; the author is the one named on the title menu. "Auther" is the
// game's own spelling, kept on purpose.
constexpr std::array<TextLine, 4> credits{{
    {12, "   Auther:   The Kubra team"},
    {12, "   Official Website:"},
    {12, "   kubra.example.org"},
    {12, "   Email:    kubra@example.org"},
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
