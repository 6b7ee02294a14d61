// pc_keys.h -- the keys a PC keyboard reports: scan codes, the keypad's Num Lock rule and the
// character set
//
// Plain rules over the PC's own codes, shared by every machine that has a real keyboard; each
// machine only names its keys (an SDL key, a browser's key code) in these terms.
#pragma once

#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace kubra::platform {

// Scan codes of the keys without a character.
constexpr int scan_f1 = 59;  // F1 to F10 follow on
constexpr int scan_home = 71;
constexpr int scan_up = 72;
constexpr int scan_page_up = 73;
constexpr int scan_left = 75;
constexpr int scan_right = 77;
constexpr int scan_end = 79;
constexpr int scan_down = 80;
constexpr int scan_page_down = 81;
constexpr int scan_insert = 82;
constexpr int scan_delete = 83;

// Character codes of the keys the game names.
constexpr int char_backspace = 8;
constexpr int char_tab = 9;
constexpr int char_enter = 13;
constexpr int char_esc = 27;
constexpr int char_space = 32;

// The key a machine reports for a key without a character.
constexpr int scan_key(int scan) {
    return extended_key + scan;
}

// The keys a press reports by their meaning, whatever the layout's characters.
enum class NamedKey {
    enter,
    esc,
    backspace,
    tab,
    up,
    down,
    left,
    right,
    home,
    end,
    page_up,
    page_down,
    insert,
    del,
};
int named_key(NamedKey key);

// The keypad's keys that are digits with Num Lock on and cursor keys with it off, by the
// digit they carry ('.' for the decimal point). The keypad's 5 reports nothing with it off.
// Shift turns Num Lock round while it is held; the machine passes the state that results.
int keypad_key(char digit, bool num_lock);

// F1 to F10 (n = 1 to 10); any other n gives no_key.
int function_key(int n);

// The PC character code (1-255) of a Unicode character, or no_key for characters the PC's
// character set (code page 437) does not have and for control characters.
int pc_character(char32_t c);

// The PC character codes of a text in UTF-8; characters the set does not have are dropped.
std::vector<int> pc_text_keys(std::string_view utf8);

}  // namespace kubra::platform
