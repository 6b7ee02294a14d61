// key_buffer.h -- the key buffer between a machine's keys and the game: what it holds, and the
// waits its keys cut short
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/machine.h"

namespace kubra::keys {

// Keys waiting in the buffer cut short only the first wait after they entered or after a key
// was taken: a loop that reads the clock and not the keys (the pause after a death, the tone
// player's queue) must still see time move on while keys wait. Kept by the runs whose clock
// moves only at the wait point, a key script's playback and a recording in the window, so
// that both take every key at the same moment of the game.
class WaitRule {
  public:
    // Called by the wait point before it waits: whether the wait ends at once, for keys that
    // wait and have cut no wait short yet.
    bool ends_at_once(bool keys_waiting);
    // Called when a wait has run: keys waiting now entered during it and so cut it short.
    void wait_ran(bool keys_waiting) { cut_short_ = keys_waiting; }
    // Called at every take, whether a key was there or not.
    void key_taken() { cut_short_ = false; }

  private:
    bool cut_short_ = false;  // a wait has ended for the keys waiting; none was taken since
};

// A PC's keyboard buffer holds fifteen keys; keys pressed while it is full are lost.
constexpr std::size_t pc_buffer_size = 15;

// The buffer of a machine with a keyboard: the window's, the page's and a recording's. A key
// enters at once, or is held back until the wait point lets it in (a recording: see ExactRun);
// keys held back fill the buffer as the keys in it do.
class KeyBuffer {
  public:
    // A key from the keyboard, or no_key, which is none; lost when the buffer is full.
    void put(int key);
    void hold(int key);
    bool holding() const { return size_ > in_; }
    // Lets the keys held back in, oldest first, calling entered(key) for each.
    template <typename Entered>
    void let_in(Entered&& entered);

    // The oldest key in the buffer, or no_key.
    int take();
    bool empty() const { return in_ == 0; }
    // Counts every key let in: a wait of the live machines ends when a key comes during it.
    std::uint64_t keys_entered() const { return entered_; }

    // The wait rule above, over the keys in the buffer.
    bool wait_ends_at_once() { return rule_.ends_at_once(!empty()); }
    void wait_ran() { rule_.wait_ran(!empty()); }

  private:
    int& at(std::size_t i) { return keys_[(first_ + i) % pc_buffer_size]; }

    std::array<int, pc_buffer_size> keys_{};
    std::size_t first_ = 0;  // where the oldest key lies
    std::size_t size_ = 0;   // the keys in the buffer and, after them, those held back
    std::size_t in_ = 0;     // the keys in the buffer
    std::uint64_t entered_ = 0;
    WaitRule rule_;
};

template <typename Entered>
void KeyBuffer::let_in(Entered&& entered) {
    for (; in_ < size_; ++in_) {
        entered(at(in_));
        ++entered_;
    }
}

}  // namespace kubra::keys
