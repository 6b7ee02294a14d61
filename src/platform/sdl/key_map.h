// key_map.h -- SDL key events turned into the keys a PC keyboard reports
//
// Both functions are pure, so the mapping can be checked without a window. Printable
// characters come from text input (they follow shift and the keyboard layout); the
// keys without a character, and the whole numeric keypad, come from key presses.
#pragma once

#include <SDL_keyboard.h>

#include <string_view>
#include <vector>

namespace kubra::sdl {

// The PC key for a key press: a character code, platform::extended_key plus a scan
// code, or platform::no_key for keys whose character arrives as text input (and for
// modifier keys, which report nothing on their own).
int pc_key(const SDL_Keysym& keysym);

// The PC character codes of a text input in UTF-8; characters the PC's character set
// does not have are dropped.
std::vector<int> pc_text_keys(std::string_view utf8);

}  // namespace kubra::sdl
