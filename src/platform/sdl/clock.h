// clock.h -- the machine's clock: the time of day at start and a steady count since then
#pragma once

#include <chrono>

#include "platform/machine.h"

namespace kubra::sdl {

// Safe to read from any thread: the tone player reads it on the audio thread.
class Clock {
  public:
    Clock();

    // Local time of day at start, in seconds since midnight with the fraction.
    double start_time_of_day() const { return start_time_of_day_; }

    // Microseconds since start, from the steady clock, so never going back.
    platform::Micros now() const;

  private:
    std::chrono::steady_clock::time_point start_;
    double start_time_of_day_ = 0;
};

}  // namespace kubra::sdl
