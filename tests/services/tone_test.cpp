// tone_test.cpp -- tone lengths in timer periods and the queue of one tone
#include <gtest/gtest.h>

#include <limits>

#include "support/fake_machine.h"

namespace kubra::test {
namespace {

// One period of the 1193182 / 2048 Hz timer is 1716.42 us; the lengths are whole periods
// rounded to the nearest microsecond.
constexpr Micros periods_132 = 226567;
constexpr Micros periods_131 = 224851;
constexpr Micros periods_165 = 283209;

TEST(Tone, DurationBecomesWholeTimerPeriods) {
    struct Length {
        float ticks;
        Micros micros;
    };
    const Length lengths[] = {
        {4.0f, periods_132},  // 88 units, 132 periods
        {5.0f, periods_165},  // 110 units, 165 periods
        {0.25f, 15448},       // 5.5 units round to 6: 9 periods
        {0.75f, 41194},       // 16.5 units round to 16: 24 periods
    };
    for (const Length& length : lengths) {
        Rig rig;
        rig.machine.time = 5000;
        rig.services.play_tone(300, length.ticks);
        EXPECT_EQ(rig.machine.tones, (std::vector<Tone>{{300, 5000, 5000 + length.micros}}))
            << length.ticks;
        EXPECT_TRUE(rig.machine.waits.empty());
        EXPECT_EQ(rig.machine.time, 5000);
    }
}

TEST(Tone, SecondToneWaitsForTheFirstAndFollowsItWithoutAGap) {
    for (const Idle idle : {Idle::wait, Idle::spin}) {
        Rig rig(idle);
        rig.services.play_tone(400, 4.0f);
        rig.machine.time = 1000;
        rig.services.play_tone(300, 5.0f);
        // It returns as the first tone enters its last period.
        EXPECT_EQ(rig.machine.time, periods_131);
        EXPECT_EQ(rig.machine.tones,
                  (std::vector<Tone>{{400, 0, periods_132},
                                     {300, periods_132, periods_132 + periods_165}}));
    }
}

TEST(Tone, TenTimeUpTonesAndTheDeathToneFollowOneAnother) {
    Rig rig;
    for (int i = 0; i < 10; ++i) {
        rig.services.play_tone(600, 4.0f);
    }
    rig.services.play_tone(400, 4.0f);
    ASSERT_EQ(rig.machine.tones.size(), 11u);
    EXPECT_EQ(rig.machine.tones.front().start, 0);
    for (std::size_t i = 1; i < rig.machine.tones.size(); ++i) {
        EXPECT_EQ(rig.machine.tones[i].start, rig.machine.tones[i - 1].end) << i;
        EXPECT_EQ(rig.machine.tones[i].end - rig.machine.tones[i].start, periods_132) << i;
    }
    EXPECT_EQ(rig.machine.tones.back().hz, 400);
    // The last call returned as the tenth tone entered its last period.
    EXPECT_EQ(rig.machine.time, 9 * periods_132 + periods_131);
}

TEST(Tone, KeyDuringTheWaitDoesNotCutItShort) {
    Rig rig;
    rig.services.play_tone(400, 4.0f);
    rig.machine.press('x', 100'000);
    rig.services.play_tone(300, 5.0f);
    EXPECT_GE(rig.machine.time, periods_131);
    EXPECT_GE(rig.machine.waits.size(), 2u);
    ASSERT_EQ(rig.machine.tones.size(), 2u);
    EXPECT_EQ(rig.machine.tones[1].start, periods_132);
    EXPECT_EQ(rig.services.poll_key(), "x");
}

TEST(Tone, ToneAfterTheLastHasEndedStartsAtOnce) {
    Rig rig;
    rig.services.play_tone(400, 4.0f);
    rig.machine.time = 1'000'000;
    rig.services.play_tone(300, 5.0f);
    EXPECT_TRUE(rig.machine.waits.empty());
    EXPECT_EQ(rig.machine.tones.back(), (Tone{300, 1'000'000, 1'000'000 + periods_165}));
}

TEST(Tone, SilentArgumentsScheduleNothing) {
    Rig rig;
    const std::pair<int, float> silent[] = {
        {300, 0.0f},
        {300, -4.0f},
        {300, 0.02f},  // under one unit
        {300, std::numeric_limits<float>::quiet_NaN()},
        {0, 4.0f},
        {-300, 4.0f},
        {1193183, 4.0f},  // above what the speaker's timer can divide
        {std::numeric_limits<int>::max(), 4.0f},
    };
    for (const auto& [hz, ticks] : silent) {
        rig.services.play_tone(hz, ticks);
    }
    EXPECT_TRUE(rig.machine.tones.empty());
    EXPECT_TRUE(rig.machine.waits.empty());
}

}  // namespace
}  // namespace kubra::test
