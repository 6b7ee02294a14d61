// pc_keys_test.cpp -- the PC keyboard's rules that every machine with a keyboard shares
#include "platform/pc_keys.h"

#include <gtest/gtest.h>

namespace kubra::platform {
namespace {

// Checks how named keys, the keypad, function keys and UTF-8 text become the PC's key values. A
// key with a character gives that character's code, and one without gives extended_key plus its
// scan code. What the PC has no key for comes back as no_key, except in text, where it is left out
// of the list.
TEST(PcKeys, NamedKeysReportTheirCharacterOrScanCode) {
    EXPECT_EQ(named_key(NamedKey::enter), 13);
    EXPECT_EQ(named_key(NamedKey::esc), 27);
    EXPECT_EQ(named_key(NamedKey::backspace), 8);
    EXPECT_EQ(named_key(NamedKey::tab), 9);
    EXPECT_EQ(named_key(NamedKey::up), extended_key + 72);
    EXPECT_EQ(named_key(NamedKey::down), extended_key + 80);
    EXPECT_EQ(named_key(NamedKey::left), extended_key + 75);
    EXPECT_EQ(named_key(NamedKey::right), extended_key + 77);
    EXPECT_EQ(named_key(NamedKey::home), extended_key + 71);
    EXPECT_EQ(named_key(NamedKey::del), extended_key + 83);
}

TEST(PcKeys, KeypadIsDigitsWithNumLockAndCursorKeysWithout) {
    struct Case {
        char digit;
        int with_num_lock;
        int without;
    };
    // The 5 has no cursor key behind it, so without Num Lock it gives no_key; a character not on
    // the keypad gives no_key either way.
    const Case cases[] = {
        {'8', '8', extended_key + 72},
        {'2', '2', extended_key + 80},
        {'4', '4', extended_key + 75},
        {'6', '6', extended_key + 77},
        {'7', '7', extended_key + 71},
        {'9', '9', extended_key + 73},
        {'1', '1', extended_key + 79},
        {'3', '3', extended_key + 81},
        {'0', '0', extended_key + 82},
        {'.', '.', extended_key + 83},
        {'5', '5', no_key},
        {'x', no_key, no_key},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keypad_key(c.digit, true), c.with_num_lock) << c.digit;
        EXPECT_EQ(keypad_key(c.digit, false), c.without) << c.digit;
    }
}

// The scan codes run on from 59, so key n gives 58 + n and F10 gives 68. Keys 0 and 11 sit just
// outside, where the sum alone would give 57 and 69.
TEST(PcKeys, FunctionKeysOneToTenOnly) {
    EXPECT_EQ(function_key(1), extended_key + 59);
    EXPECT_EQ(function_key(10), extended_key + 68);
    EXPECT_EQ(function_key(0), no_key);
    EXPECT_EQ(function_key(11), no_key);
}

TEST(PcKeys, TextBecomesCharactersOfThePcSetAndDropsTheRest) {
    // ASCII as it is; é, £ and ░ by code page 437; a control character, the euro sign and an
    // emoji (four bytes) are not in the set.
    EXPECT_EQ(pc_text_keys("a8 ~"), (std::vector<int>{'a', '8', ' ', '~'}));
    EXPECT_EQ(pc_text_keys("\xc3\xa9\xc2\xa3\xe2\x96\x91"), (std::vector<int>{130, 156, 176}));
    // The z must survive: a character left out takes all its bytes with it, and reading goes on
    // after it.
    EXPECT_EQ(pc_text_keys("\t\xe2\x82\xac\xf0\x9f\x98\x80z"), (std::vector<int>{'z'}));
    EXPECT_EQ(pc_character(U'\u00a0'), 255);
    // Delete comes right after '~', the last ASCII character that stands for itself.
    EXPECT_EQ(pc_character(0x7f), no_key);
}

}  // namespace
}  // namespace kubra::platform
