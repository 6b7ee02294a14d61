// clock_test.cpp -- the time of day in clock ticks, read to hundredths, and its midnight
#include <gtest/gtest.h>

#include "support/fake_machine.h"

namespace kubra::test {
namespace {

// The first machine times of some ticks: ceil(k * 65536 * 1e6 / 1193182) microseconds.
constexpr Micros tick_1 = 54926;
constexpr Micros tick_2 = 109851;
constexpr Micros tick_3 = 164777;
constexpr Micros tick_4 = 219702;
// Ticks 18 and 19 lie on either side of the first full second.
constexpr Micros tick_18 = 988658;
constexpr Micros tick_19 = 1043583;
// From a start of 86395 s these two lie on either side of midnight: 4.998 s later is still the old
// day, 5.053 s later is the new one.
constexpr Micros tick_91 = 4998212;
constexpr Micros tick_92 = 5053137;

// Readings at times set by hand, never slept through.
float reading_at(Rig& rig, Micros time) {
    rig.machine.time = time;
    return rig.services.clock_seconds();
}

// Divides as double and rounds to float once, because the tests compare readings for exact
// equality.
float hundredths(long long h) {
    return static_cast<float>(static_cast<double>(h) / 100.0);
}

TEST(Clock, FirstReadingIsTheStartExactly) {
    for (const double start : {0.0, 43200.0, 45296.37, 86399.99, 3723.5}) {
        Rig rig(Idle::spin);
        rig.machine.start = start;
        EXPECT_EQ(reading_at(rig, 0), static_cast<float>(start)) << start;
        // The last microsecond before the first tick still reads as the start.
        EXPECT_EQ(reading_at(rig, tick_1 - 1), static_cast<float>(start)) << start;
    }
}

TEST(Clock, ReadingsMoveOnlyAtTicksAndAreCutToHundredths) {
    struct Step {
        Micros tick_start;
        long long before, after;  // hundredths past the start just before and at the tick
    };
    // A tick is about 5.4925 hundredths, and the sum is cut, not rounded: two ticks make 10.98 and
    // read as 10, four make 21.97 and read as 21.
    const Step steps[] = {
        {tick_1, 0, 5},   {tick_2, 5, 10},   {tick_3, 10, 16},
        {tick_4, 16, 21}, {tick_18, 93, 98}, {tick_19, 98, 104},
    };
    Rig rig(Idle::spin);
    rig.machine.start = 43200.0;
    for (const Step& step : steps) {
        EXPECT_EQ(reading_at(rig, step.tick_start - 1), hundredths(4320000 + step.before));
        EXPECT_EQ(reading_at(rig, step.tick_start), hundredths(4320000 + step.after));
    }
}

TEST(Clock, PartHundredthOfTheStartCarriesIntoLaterReadings) {
    Rig rig(Idle::spin);
    // In hundredths the start is 10000.6. Cutting it before adding the tick would give 10005
    // instead of 10006.
    rig.machine.start = 100.006;
    EXPECT_EQ(reading_at(rig, 0), hundredths(10000));
    EXPECT_EQ(reading_at(rig, tick_1), hundredths(10006));  // 10000.6 + 5.49
}

TEST(Clock, GoesBackToZeroAtMidnightAndRisesAgain) {
    Rig rig(Idle::spin);
    rig.machine.start = 86395.0;
    EXPECT_EQ(reading_at(rig, tick_91), hundredths(8639999));
    EXPECT_EQ(reading_at(rig, tick_92), hundredths(5));
    float last = reading_at(rig, tick_92);
    for (Micros time = tick_92; time < tick_92 + 3'000'000; time += 10'000) {
        const float now = reading_at(rig, time);
        // Equal readings are allowed, since several 10 ms steps fall within one tick of about 55
        // ms.
        ASSERT_GE(now, last) << time;
        last = now;
    }
    // The last step is about 8.04 s after the start; its tick began at 8.019 s, which reads as
    // 3.01 past midnight.
    EXPECT_GT(last, 2.9f);
    EXPECT_LT(last, 3.1f);
}

TEST(Clock, StartIsAskedOnce) {
    Rig rig(Idle::spin);
    for (Micros time = 0; time < 1'000'000; time += 50'000) {
        reading_at(rig, time);
    }
    // Twenty readings share one start, so later ones depend only on the machine time.
    EXPECT_EQ(rig.machine.start_reads, 1);
}

}  // namespace
}  // namespace kubra::test
