// keyboard.cpp -- key polling, and the wait for a loop that only polls
#include "services/services.h"

namespace kubra {

namespace {

constexpr platform::Micros key_loop_wake = platform::micros_per_second;

}  // namespace

std::string Services::poll_key() {
    begin_service();
    int key = machine_.take_key();
    // A loop that finds the buffer empty twice within one clock tick can learn nothing new
    // before the next tick or key, so it is put to sleep until then instead of spinning.
    // Only a buffer found empty is a spin: a key already waiting must not wait for the tick.
    if (key == platform::no_key && idle_ == Idle::wait && empty_poll_tick_ == tick_now()) {
        // A loop that has called nothing but this poll since its last wait waits for keys
        // alone (a menu, a prompt): no tick can change what it does, so it sleeps until a
        // key comes, waking once a second for the machine's own upkeep.
        const bool only_polls = service_calls_ == last_poll_wait_ + 1;
        last_poll_wait_ = service_calls_;
        if (only_polls) {
            machine_.wait(machine_.now() + key_loop_wake);
        } else {
            wait_for_tick_or_key();
        }
        key = machine_.take_key();
    }
    if (key > platform::no_key && key < platform::extended_key) {
        return std::string(1, static_cast<char>(key));
    }
    if (key >= platform::extended_key && key - platform::extended_key <= 255) {
        return std::string{'\0', static_cast<char>(key - platform::extended_key)};
    }
    // No key, or a code no keyboard sends, which is dropped.
    empty_poll_tick_ = tick_now();
    return {};
}

}  // namespace kubra
