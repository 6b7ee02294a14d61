// clock.h -- the machine's clock: the time of day at start and a steady count since then
#pragma once

#include <chrono>
#include <mutex>

#include "platform/machine.h"
#include "platform/pausable_clock.h"

namespace kubra::sdl {

// Safe to use from any thread: the tone player reads it on the audio thread.
class Clock {
  public:
    Clock();

    // Local time of day at start, in seconds since midnight with the fraction.
    double start_time_of_day() const { return start_time_of_day_; }

    // Microseconds since start, from the steady clock, so never going back, less the
    // time spent paused.
    platform::Micros now() const;

    // Stops the count, or lets it go on from where it stood. Called by the machine when
    // the window loses or regains the keyboard focus.
    void set_paused(bool paused);

  private:
    platform::Micros steady_micros() const;

    std::chrono::steady_clock::time_point start_;
    double start_time_of_day_ = 0;

    // A lock, not two atomics: a reading taken while the pause begins or ends must
    // never be later than the next one.
    mutable std::mutex mutex_;
    platform::PausableClock pausable_;
};

}  // namespace kubra::sdl
