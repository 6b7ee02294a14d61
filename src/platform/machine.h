// machine.h -- the one small interface between the services and the machine under them
//
// The services of the game are ordinary code over two in-memory pages; only what is
// here really touches a machine. platform/headless gives a virtual one for tests and
// tools, platform/sdl a desktop window. Times are microseconds since the machine started.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/page.h"

namespace kubra::platform {

using Micros = std::int64_t;

// A key as the machine reports it: 0 for none, 1-255 for a character,
// extended_key + scan code for a key without a character (arrows, F-keys).
constexpr int no_key = 0;
constexpr int extended_key = 256;

class Machine {
  public:
    virtual ~Machine() = default;

    // The time of day at which the machine started, in seconds since midnight.
    // Read once by the services' clock; later readings add elapsed time to it.
    virtual double start_time_of_day() = 0;

    // Microseconds since the machine started; never goes down.
    virtual Micros now() = 0;

    // Shows the page on the screen. Called by present_page with the visible page and the
    // rows in which it may differ from the page shown before (every row at the first show);
    // the other rows are the same.
    virtual void show_page(const Page& page, const PageRows& changed) = 0;

    // Takes the oldest key from the machine's buffer, or no_key. Never waits.
    virtual int take_key() = 0;

    // Sounds a square wave of hz from `start` until `end` (machine times), after any
    // tone already scheduled. The services never schedule two tones that overlap.
    virtual void schedule_tone(int hz, Micros start, Micros end) = 0;

    // Silences the speaker at once and drops any scheduled tone.
    virtual void silence() = 0;

    // The single wait point: returns when `until` is reached or a new key arrives,
    // whichever comes first; a key already in the buffer does not cut it short. The
    // services call it only where the game provably spins, and inside play_tone.
    virtual void wait(Micros until) = 0;

    // Ends the program with the status; the text mode of the start is given back.
    [[noreturn]] virtual void exit(int status) = 0;

    // Hooks for recording; a machine that records nothing keeps the defaults.
    // Called at the start of every service call.
    virtual void on_service_call() {}
    // Called for every text written, with the cell where it starts after the fit rule.
    virtual void on_print(int row, int column, int colour, std::string_view text) {
        (void)row, (void)column, (void)colour, (void)text;
    }
};

}  // namespace kubra::platform
