// browser_keys.h -- a browser's key events turned into the keys a PC keyboard reports
//
// Pure, and free of the browser, so the mapping is checked natively. The page hands over a
// keydown's `code` (the physical key) and `key` (its meaning in the layout, with Shift and
// Num Lock applied).
#pragma once

#include <string_view>

namespace kubra::web {

// The PC key for a keydown: a character code, platform::extended_key plus a scan code, or
// platform::no_key for keys that report nothing (modifiers, dead keys, F11 and F12, which the
// browser keeps for full screen and its tools).
int browser_key(std::string_view code, std::string_view key);

}  // namespace kubra::web
