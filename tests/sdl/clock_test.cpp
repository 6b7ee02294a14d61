// clock_test.cpp -- the machine's clock stands still while the game is paused
#include "platform/sdl/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace kubra::sdl {
namespace {

platform::Micros steady_micros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

TEST(Clock, StandsStillWhilePausedAndGoesOnFromThereWithoutAJump) {
    Clock clock;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    clock.set_paused(true);
    const platform::Micros stopped = clock.now();
    EXPECT_GT(stopped, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(clock.now(), stopped);
    clock.set_paused(true);  // a second pause changes nothing
    EXPECT_EQ(clock.now(), stopped);

    const platform::Micros before = steady_micros();
    clock.set_paused(false);
    const platform::Micros resumed = clock.now();
    const platform::Micros after = steady_micros();
    // The paused time is left out: the clock moved on by no more than the time that
    // really passed since the pause ended.
    EXPECT_GE(resumed, stopped);
    EXPECT_LE(resumed - stopped, after - before + 1);

    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GT(clock.now(), resumed);
}

TEST(Clock, NeverGoesBackAcrossManyPauses) {
    Clock clock;
    platform::Micros last = clock.now();
    for (int i = 0; i < 2000; ++i) {
        clock.set_paused(i % 3 == 0);
        const platform::Micros t = clock.now();
        ASSERT_GE(t, last);
        last = t;
    }
}

}  // namespace
}  // namespace kubra::sdl
