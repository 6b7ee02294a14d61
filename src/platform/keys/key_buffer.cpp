// key_buffer.cpp -- the key buffer between a machine's keys and the game
#include "platform/keys/key_buffer.h"

namespace kubra::keys {

bool WaitRule::ends_at_once(bool keys_waiting) {
    if (!keys_waiting || cut_short_) {
        return false;
    }
    cut_short_ = true;
    return true;
}

// Keys held back earlier enter first, in their order.
void KeyBuffer::put(int key) {
    hold(key);
    let_in([](int) {});
}

void KeyBuffer::hold(int key) {
    if (key != platform::no_key && size_ < pc_buffer_size) {
        // The place after the last key, wrapping round: first_ 13 and size_ 4 give place 2.
        at(size_) = key;
        ++size_;
    }
}

int KeyBuffer::take() {
    rule_.key_taken();
    // Keys still held back do not count here, so they cannot be taken yet.
    if (empty()) {
        return platform::no_key;
    }
    const int key = at(0);
    first_ = (first_ + 1) % pc_buffer_size;
    --size_;
    --in_;
    return key;
}

}  // namespace kubra::keys
