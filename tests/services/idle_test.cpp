// idle_test.cpp -- where the services sleep instead of letting a polling loop spin
#include <gtest/gtest.h>

#include "support/fake_machine.h"

namespace kubra::test {
namespace {

constexpr Micros tick_start[] = {0,      54926,  109851, 164777, 219702, 274628, 329553,
                                 384478, 439404, 494329, 549255, 604180, 659105, 714031,
                                 768956, 823882, 878807, 933732, 988658, 1043583};

TEST(IdleWait, SecondEmptyPollInOneTickWaitsForTheNextTick) {
    Rig rig;
    rig.machine.time = 30'000;
    EXPECT_EQ(rig.services.poll_key(), "");
    EXPECT_TRUE(rig.machine.waits.empty());
    EXPECT_EQ(rig.services.poll_key(), "");
    EXPECT_EQ(rig.machine.waits, (std::vector<Micros>{tick_start[1]}));
}

// A loop that does nothing but poll can change only by a key: after its first wait it
// sleeps until a key, waking once a second, and the key is taken the moment it comes.
TEST(IdleWait, LoopOfPollsAloneSleepsUntilAKey) {
    Rig rig;
    rig.machine.press('2', 2'500'000);
    rig.services.poll_key();
    rig.services.poll_key();
    rig.services.poll_key();
    rig.services.poll_key();
    EXPECT_EQ(rig.machine.waits,
              (std::vector<Micros>{tick_start[1], tick_start[1] + 1'000'000,
                                   tick_start[1] + 2'000'000}));
    EXPECT_EQ(rig.services.poll_key(), "2");
    EXPECT_EQ(rig.machine.time, 2'500'000);
}

// Anything else between the polls (a clock reading, a picture) keeps the wait to the tick.
TEST(IdleWait, LoopThatAlsoReadsTheClockWaitsTickByTick) {
    Rig rig;
    rig.machine.time = 30'000;
    for (int i = 0; i < 3; ++i) {
        rig.services.poll_key();
        rig.services.clock_seconds();
    }
    rig.services.poll_key();
    EXPECT_EQ(rig.machine.waits,
              (std::vector<Micros>{tick_start[1], tick_start[2], tick_start[3]}));
}

TEST(IdleWait, EmptyPollInANewTickDoesNotWait) {
    Rig rig;
    rig.services.poll_key();
    rig.machine.time = tick_start[1];
    rig.services.poll_key();
    rig.machine.time = tick_start[2] + 7;
    rig.services.poll_key();
    EXPECT_TRUE(rig.machine.waits.empty());
}

TEST(IdleWait, KeyArrivingEndsTheWaitAndIsReturned) {
    Rig rig;
    rig.machine.press('2', 20'000);
    EXPECT_EQ(rig.services.poll_key(), "");
    EXPECT_EQ(rig.services.poll_key(), "2");
    EXPECT_EQ(rig.machine.waits, (std::vector<Micros>{tick_start[1]}));
    EXPECT_EQ(rig.machine.time, 20'000);
}

TEST(IdleWait, FourthClockReadingInOneTickWaits) {
    Rig rig;
    rig.machine.time = 1000;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rig.services.clock_seconds(), 43200.0f);
    }
    EXPECT_TRUE(rig.machine.waits.empty());
    EXPECT_EQ(rig.services.clock_seconds(), 43200.05f);
    EXPECT_EQ(rig.machine.waits, (std::vector<Micros>{tick_start[1]}));
}

TEST(IdleWait, AnyOtherServiceBreaksTheRunOfClockReadings) {
    Rig rig;
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 3; ++i) {
            rig.services.clock_seconds();
        }
        if (round % 2 == 0) {
            rig.services.random_unit();
        } else {
            rig.services.present_page();
        }
    }
    EXPECT_TRUE(rig.machine.waits.empty());
}

// Only an empty buffer is a spin: a key that came in after the empty poll is taken at once.
TEST(IdleWait, PollWithAKeyWaitingTakesItWithoutWaiting) {
    Rig rig;
    rig.machine.press('2', 20'000);
    rig.machine.time = 10'000;
    EXPECT_EQ(rig.services.poll_key(), "");
    rig.machine.time = 30'000;  // the key is in the buffer, still in the same tick
    EXPECT_EQ(rig.services.poll_key(), "2");
    EXPECT_TRUE(rig.machine.waits.empty());
    EXPECT_EQ(rig.machine.time, 30'000);
}

// The pause of the game that reads the clock until a second has passed.
TEST(IdleWait, ClockLoopSleepsTickByTick) {
    Rig rig;
    const float target = rig.services.clock_seconds() + 1.0f;
    while (rig.services.clock_seconds() < target) {
    }
    EXPECT_EQ(rig.machine.waits, std::vector<Micros>(tick_start + 1, tick_start + 20));
    EXPECT_EQ(rig.machine.time, tick_start[19]);
}

TEST(IdleSpin, NeverWaits) {
    Rig rig(Idle::spin);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(rig.services.poll_key(), "");
    }
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(rig.services.clock_seconds(), 43200.0f);
    }
    EXPECT_TRUE(rig.machine.waits.empty());
}

}  // namespace
}  // namespace kubra::test
