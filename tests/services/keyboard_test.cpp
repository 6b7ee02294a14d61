// keyboard_test.cpp -- keys as poll_key gives them
#include <gtest/gtest.h>

#include "support/fake_machine.h"

namespace kubra::test {
namespace {

// Keys are pressed on the fake machine and read back through poll_key, one for each call and in
// the order pressed. Plain codes come out as one character and extended ones as a NUL followed by
// the scan code, while an empty string means no key.
TEST(Keyboard, KeysComeOutInOrderAsOneCharacterOrNulAndScanCode) {
    const std::pair<int, std::string> keys[] = {
        {'6', "6"},
        {13, key_enter},
        {27, key_esc},
        {' ', key_space},
        {255, "\xff"},
        {platform::extended_key + 72, key_up},
        {platform::extended_key + 80, key_down},
        {platform::extended_key + 75, key_left},
        {platform::extended_key + 77, key_right},
    };
    Rig rig;
    for (const auto& [code, text] : keys) {
        rig.machine.press(code);
    }
    for (const auto& [code, text] : keys) {
        EXPECT_EQ(rig.services.poll_key(), text) << code;
    }
    EXPECT_EQ(rig.services.poll_key(), "");
    EXPECT_EQ(key_up, (std::string{'\0', 72}));
}

TEST(Keyboard, CodesNoKeyboardSendsAreDropped) {
    Rig rig;
    rig.machine.press(-4);
    // The lowest int, spelled this way because 2147483648 doesn't fit an int.
    rig.machine.press(-2147483647 - 1);
    // A scan code of 300 doesn't fit in one character.
    rig.machine.press(platform::extended_key + 300);
    rig.machine.press('x');
    for (int dropped = 0; dropped < 3; ++dropped) {
        // Each bad code uses up a poll of its own, so 'x' comes only on the fourth.
        EXPECT_EQ(rig.services.poll_key(), "");
    }
    EXPECT_EQ(rig.services.poll_key(), "x");
}

}  // namespace
}  // namespace kubra::test
