// key_map.h -- SDL key presses turned into the keys a PC keyboard reports
//
// Pure, so the mapping can be checked without a window. Printable characters come from text
// input (they follow shift and the keyboard layout) through platform::pc_text_keys; the keys
// without a character, and the whole numeric keypad, come from key presses.
#pragma once

#include <SDL_keyboard.h>

namespace kubra::sdl {

// The PC key for a key press: a character code, platform::extended_key plus a scan
// code, or platform::no_key for keys whose character arrives as text input (and for
// modifier keys, which report nothing on their own).
int pc_key(const SDL_Keysym& keysym);

}  // namespace kubra::sdl
