// fake_machine.h -- the machine of the services' and the screens' tests: a clock set by hand,
// keys that arrive at given times, and a record of everything the services ask of it
#pragma once

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/machine.h"
#include "platform/pc_keys.h"
#include "services/services.h"
#include "support/exited.h"
#include "support/pages.h"

namespace kubra::test {

using platform::Micros;

struct Tone {
    int hz;
    Micros start;
    Micros end;
    bool operator==(const Tone&) const = default;
};

struct Print {
    int row;
    int column;
    int colour;
    std::string text;
    bool operator==(const Print&) const = default;
};

// Thrown by take_key, with out_of_keys_ends, once every key is taken: a loop that polls for
// keys then ends instead of spinning.
struct OutOfKeys {};

class FakeMachine : public platform::Machine {
  public:
    double start = 43200.0;  // time of day at the start, seconds
    Micros time = 0;         // moves only when a test sets it or the services wait
    // A wait with a key already waiting returns at once; time still passes for a caller
    // that loops on it, as on a real machine.
    Micros busy_wait_step = 1000;
    bool out_of_keys_ends = false;

    int start_reads = 0;
    int service_calls = 0;
    int shows = 0;
    platform::Page shown{};
    platform::PageRows changed;  // the rows the last show said had changed
    std::vector<Tone> tones;
    std::vector<Micros> waits;  // the `until` of every wait, in order
    std::vector<Print> prints;
    std::vector<std::string> events;  // silence and exit, in order

    // A key that reaches the buffer at machine time `at`.
    void press(int code, Micros at = 0) { keys_.emplace_back(at, code); }
    // Keys in the buffer from the start, as a player typed them.
    void type(std::initializer_list<int> codes) {
        for (const int code : codes) {
            press(code);
        }
    }
    int keys_left() const { return static_cast<int>(keys_.size()); }

    double start_time_of_day() override {
        ++start_reads;
        return start;
    }
    Micros now() override { return time; }
    void show_page(const platform::Page& page, const platform::PageRows& rows) override {
        ++shows;
        shown = page;
        changed = rows;
    }
    int take_key() override {
        if (keys_.empty() && out_of_keys_ends) {
            throw OutOfKeys{};
        }
        if (!key_waiting()) {
            return platform::no_key;
        }
        const int code = keys_.front().second;
        keys_.pop_front();
        return code;
    }
    void schedule_tone(int hz, Micros from, Micros until) override {
        tones.push_back({hz, from, until});
    }
    void silence() override { events.emplace_back("silence"); }
    void wait(Micros until) override {
        waits.push_back(until);
        if (key_waiting()) {
            time = std::min(std::max(time, until), time + busy_wait_step);
            return;
        }
        const Micros wake = keys_.empty() ? until : std::min(until, keys_.front().first);
        time = std::max(time, wake);
    }
    [[noreturn]] void exit(int status) override {
        events.push_back("exit " + std::to_string(status));
        throw Exited{status};
    }
    void on_service_call() override { ++service_calls; }
    void on_print(int row, int column, int colour, std::string_view text) override {
        prints.push_back({row, column, colour, std::string(text)});
    }

  private:
    bool key_waiting() const { return !keys_.empty() && keys_.front().first <= time; }

    std::deque<std::pair<Micros, int>> keys_;
};

// Keys as the machine reports them: a character code, or extended_key + scan code.
constexpr int enter = platform::char_enter;
constexpr int esc = platform::char_esc;
constexpr int space = platform::char_space;
constexpr int up = platform::scan_key(platform::scan_up);
constexpr int down = platform::scan_key(platform::scan_down);
constexpr int left = platform::scan_key(platform::scan_left);
constexpr int right = platform::scan_key(platform::scan_right);

// The services over a fake machine, in graphics mode with both pages blank.
struct Rig {
    explicit Rig(Idle idle = Idle::wait) : services(machine, idle) { services.set_screen_mode(); }
    FakeMachine machine;
    Services services;
};

}  // namespace kubra::test
