// watched_machine.h -- the headless machine, with the play watch told of everything it sees
//
// It only passes each call on and then tells the watch, so a watched run takes the same
// course, and writes the same trace, as the runner's run of the same key script.
#pragma once

#include <functional>

#include "platform/headless/headless_machine.h"
#include "play_watch.h"

namespace kubra::soak {

class WatchedMachine final : public platform::Machine {
  public:
    WatchedMachine(headless::HeadlessMachine& machine, PlayWatch& watch)
        : machine_(machine), watch_(watch) {}

    double start_time_of_day() override { return machine_.start_time_of_day(); }
    platform::Micros now() override { return machine_.now(); }
    void show_page(const platform::Page& page, const platform::PageRows& changed) override {
        machine_.show_page(page, changed);
        if (before_watch) {
            platform::Page copy = page;
            before_watch(copy);
            watch_.on_present(copy, machine_.now());
        } else {
            watch_.on_present(page, machine_.now());
        }
    }
    int take_key() override {
        const int key = machine_.take_key();
        watch_.on_key(key, machine_.now());
        return key;
    }
    void schedule_tone(int hz, platform::Micros start, platform::Micros end) override {
        machine_.schedule_tone(hz, start, end);
        watch_.on_tone(hz);
    }
    void silence() override { machine_.silence(); }
    void wait(platform::Micros until) override { machine_.wait(until); }
    [[noreturn]] void exit(int status) override {
        watch_.on_end(status);
        machine_.exit(status);
    }
    void on_service_call() override { machine_.on_service_call(); }
    void on_print(int row, int column, int colour, std::string_view text) override {
        machine_.on_print(row, column, colour, text);
        watch_.on_print(row, column, text, machine_.now());
    }

    // For the watch's own tests: may change a copy of each picture before the watch sees it.
    std::function<void(platform::Page&)> before_watch;

  private:
    headless::HeadlessMachine& machine_;
    PlayWatch& watch_;
};

}  // namespace kubra::soak
