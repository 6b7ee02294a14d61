// key_buffer_test.cpp -- the PC's fifteen keys, the keys a recording holds back, and the waits
// keys cut short
#include "platform/keys/key_buffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace kubra::keys {
namespace {

std::vector<int> take_all(KeyBuffer& buffer) {
    std::vector<int> taken;
    for (int key = buffer.take(); key != platform::no_key; key = buffer.take()) {
        taken.push_back(key);
    }
    return taken;
}

TEST(KeyBuffer, HoldsFifteenKeysInTheirOrderAndLosesTheRest) {
    KeyBuffer buffer;
    for (int key = 1; key <= 20; ++key) {
        buffer.put(key);
    }
    EXPECT_EQ(take_all(buffer),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(buffer.keys_entered(), 15u) << "lost keys never entered";

    // Round the end of its store and back: the order holds.
    for (int round = 0; round < 3; ++round) {
        for (int key = 1; key <= 10; ++key) {
            buffer.put(100 * round + key);
        }
        EXPECT_EQ(buffer.take(), 100 * round + 1);
        EXPECT_EQ(buffer.take(), 100 * round + 2);
        buffer.put(platform::no_key);  // no key at all
        std::vector<int> rest;
        for (int key = 3; key <= 10; ++key) {
            rest.push_back(100 * round + key);
        }
        EXPECT_EQ(take_all(buffer), rest);
    }
}

TEST(KeyBuffer, KeysHeldBackFillItButWaitForTheirTurnToBeLetIn) {
    KeyBuffer buffer;
    buffer.put(1);
    for (int key = 2; key <= 20; ++key) {
        buffer.hold(key);
    }
    EXPECT_TRUE(buffer.holding());
    EXPECT_EQ(buffer.take(), 1);
    EXPECT_EQ(buffer.take(), platform::no_key) << "a held key is not in the buffer yet";

    std::vector<int> let_in;
    buffer.let_in([&](int key) { let_in.push_back(key); });
    EXPECT_EQ(let_in, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_FALSE(buffer.holding());
    EXPECT_EQ(buffer.keys_entered(), 15u);
    buffer.put(16);  // room for one more since 1 was taken
    buffer.put(17);
    let_in.push_back(16);
    EXPECT_EQ(take_all(buffer), let_in);
}

// The rule by which a loop that reads the clock and not the keys still sees time move on.
TEST(KeyBuffer, KeysWaitingCutShortOneWaitAfterTheyEnterOrAKeyIsTaken) {
    KeyBuffer buffer;
    EXPECT_FALSE(buffer.wait_ends_at_once()) << "no key waits";
    buffer.put('a');
    buffer.put('b');
    EXPECT_TRUE(buffer.wait_ends_at_once()) << "keys came";
    EXPECT_FALSE(buffer.wait_ends_at_once()) << "the same keys, a second wait";
    buffer.wait_ran();
    EXPECT_FALSE(buffer.wait_ends_at_once());
    EXPECT_EQ(buffer.take(), 'a');
    EXPECT_TRUE(buffer.wait_ends_at_once()) << "a key was taken and b still waits";
    EXPECT_EQ(buffer.take(), 'b');
    EXPECT_FALSE(buffer.wait_ends_at_once()) << "nothing left";
    EXPECT_EQ(buffer.take(), platform::no_key);

    // A key let in as a wait runs has cut that wait short, and no other.
    buffer.hold('c');
    buffer.let_in([](int) {});
    buffer.wait_ran();
    EXPECT_FALSE(buffer.wait_ends_at_once());
    EXPECT_EQ(buffer.take(), 'c');
}

}  // namespace
}  // namespace kubra::keys
