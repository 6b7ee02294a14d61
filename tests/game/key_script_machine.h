// key_script_machine.h -- a bare machine for screen tests: scripted keys, counted presents
#pragma once

#include <deque>
#include <initializer_list>

#include "platform/machine.h"
#include "support/exited.h"

namespace kubra::test {

// Thrown by take_key when the script has run out, so a polling loop ends instead of spinning.
struct OutOfKeys {};

class KeyScriptMachine : public platform::Machine {
  public:
    // Keys as the machine reports them: a character code, or extended_key + scan code.
    void type(std::initializer_list<int> keys) { keys_.insert(keys_.end(), keys); }
    int presents() const { return presents_; }
    int keys_left() const { return static_cast<int>(keys_.size()); }

    double start_time_of_day() override { return 0.0; }
    platform::Micros now() override { return now_; }
    void show_page(const platform::Page&, const platform::PageRows&) override { ++presents_; }
    int take_key() override {
        if (keys_.empty()) {
            throw OutOfKeys{};
        }
        const int key = keys_.front();
        keys_.pop_front();
        return key;
    }
    void schedule_tone(int, platform::Micros, platform::Micros) override {}
    void silence() override {}
    void wait(platform::Micros until) override {
        if (until > now_) {
            now_ = until;
        }
    }
    [[noreturn]] void exit(int status) override { throw Exited{status}; }

  private:
    std::deque<int> keys_;
    int presents_ = 0;
    platform::Micros now_ = 0;
};

constexpr int enter = 13;
constexpr int esc = 27;
constexpr int space = ' ';
constexpr int up = platform::extended_key + 72;
constexpr int down = platform::extended_key + 80;
constexpr int left = platform::extended_key + 75;
constexpr int right = platform::extended_key + 77;

}  // namespace kubra::test
