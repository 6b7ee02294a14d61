// browser_keys_test.cpp -- a browser's keydown `code` and `key` as the PC keys they report
#include "platform/web/browser_keys.h"

#include <gtest/gtest.h>

#include "platform/machine.h"

namespace kubra::web {
namespace {

using platform::extended_key;
using platform::no_key;

TEST(BrowserKeys, ReportTheKeysADesktopKeyboardDoes) {
    struct Case {
        const char* code;
        const char* key;
        int pc;
    };
    const Case cases[] = {
        {"ArrowUp", "ArrowUp", extended_key + 72},
        {"ArrowRight", "ArrowRight", extended_key + 77},
        {"Enter", "Enter", 13},
        {"Escape", "Escape", 27},
        {"Space", " ", ' '},
        {"Digit8", "8", '8'},
        {"KeyQ", "Q", 'Q'},                         // Shift is in the key already
        {"KeyE", "\xc3\xa9", 130},                  // é from a layout, by the PC's character set
        {"Numpad8", "8", '8'},                      // Num Lock on
        {"Numpad8", "ArrowUp", extended_key + 72},  // off
        {"Numpad5", "Clear", no_key},
        {"NumpadDecimal", "Delete", extended_key + 83},
        {"NumpadDecimal", ",", '.'},  // the PC's keypad gives its point whatever the layout
        {"NumpadEnter", "Enter", 13},
        {"NumpadAdd", "+", '+'},
        {"F1", "F1", extended_key + 59},
        {"F10", "F10", extended_key + 68},
        {"F11", "F11", no_key},
        {"ShiftLeft", "Shift", no_key},
        {"Quote", "Dead", no_key},
        {"KeyE", "\xe2\x82\xac", no_key},  // € is not in the set
    };
    for (const Case& c : cases) {
        EXPECT_EQ(browser_key(c.code, c.key), c.pc) << c.code << " " << c.key;
    }
}

}  // namespace
}  // namespace kubra::web
