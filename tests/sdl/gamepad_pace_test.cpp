// gamepad_pace_test.cpp -- when the controllers are read: at each tick for one without a device
// file, when a device file says something (at most 100 times a second), and the look for one
// plugged in at a wake the machine has anyway
#include "platform/sdl/gamepad_pace.h"

#include <gtest/gtest.h>

#include "platform/pc_timer.h"

namespace kubra::sdl {
namespace {

using platform::Micros;
using platform::tick_start;

constexpr Micros t0 = 10'000'000;  // a reading well into the run, inside a tick

struct Case {
    const char* what;
    bool polled;   // a controller without a device file is plugged in
    bool stirred;  // a device file has spoken since
    Micros wake;   // a wake, after t0
    bool due;      // the controllers are read at it
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

class Pace : public testing::TestWithParam<Case> {};

TEST_P(Pace, ReadsAtTheWakesItShould) {
    const Case& c = GetParam();
    GamepadPace pace;
    pace.read(t0, c.polled);
    if (c.stirred) {
        pace.stir();
    }
    EXPECT_EQ(pace.due(c.wake), c.due);
}

const Micros next_tick = tick_start(platform::tick_of(t0) + 1);

INSTANTIATE_TEST_SUITE_P(
    Wakes, Pace,
    testing::Values(
        Case{"a device file's controller, a wake within the tick", false, false, t0 + 20'000,
             false},
        Case{"a device file's controller, the next tick", false, false, next_tick, false},
        Case{"a controller without one, within the tick", true, false, next_tick - 1, false},
        Case{"a controller without one, the next tick", true, false, next_tick, true},
        Case{"a device spoke, before a hundredth of a second", false, true, t0 + 9'999, false},
        Case{"a device spoke, a hundredth of a second on", false, true, t0 + 10'000, true},
        Case{"the look, before half a second", false, false, t0 + 499'999, false},
        Case{"the look, half a second on", false, false, t0 + 500'000, true}));

TEST(Pace, TheLatestReadingIsTheNextTickTheNextHundredthOrTheLook) {
    GamepadPace pace;
    EXPECT_EQ(pace.latest(), 0) << "nothing read yet";
    EXPECT_TRUE(pace.due(0));
    pace.read(t0, false);
    EXPECT_EQ(pace.latest(), t0 + 1'500'000);
    EXPECT_FALSE(pace.stirred());
    pace.stir();
    EXPECT_TRUE(pace.stirred());
    EXPECT_EQ(pace.latest(), t0 + 10'000);
    pace.read(t0, true);
    EXPECT_FALSE(pace.stirred());
    EXPECT_EQ(pace.latest(), next_tick);
}

}  // namespace
}  // namespace kubra::sdl
