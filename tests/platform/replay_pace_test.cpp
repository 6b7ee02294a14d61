// replay_pace_test.cpp -- a replay's speed and its seeks back: the game's time against the real
// clock, from the moment the speed last changed
#include <gtest/gtest.h>

#include "platform/script/replay_pace.h"

namespace kubra::script {
namespace {

constexpr Micros second = micros_per_second;

TEST(ReplayPace, RunsAtItsSpeedFromTheLastChange) {
    ReplayPace pace;
    EXPECT_EQ(pace.real_due(3 * second), 3 * second);
    EXPECT_TRUE(pace.sounding());
    // At 10 s of the game and 12 s of real time (a pause stood between), twice as fast.
    pace.faster(10 * second, 12 * second);
    EXPECT_EQ(pace.speed(), 2);
    EXPECT_EQ(pace.real_due(14 * second), 14 * second);
    EXPECT_EQ(pace.real_due(10 * second + 1), 12 * second + 1);  // never before it is due
    EXPECT_FALSE(pace.sounding());
    pace.faster(14 * second, 14 * second);
    pace.faster(14 * second, 14 * second);
    pace.faster(14 * second, 14 * second);
    EXPECT_EQ(pace.speed(), ReplayPace::fastest);
    EXPECT_EQ(pace.real_due(22 * second), 15 * second);
    EXPECT_EQ(pace.line(22'460'000, ""), "replay 22.4 s  x8");
    EXPECT_EQ(pace.line(0, "verified: ..."), "replay 0.0 s  x8  verified: ...");
}

TEST(ReplayPace, GoesBackTenSecondsOrToTheStartAndResumesThere) {
    EXPECT_EQ(ReplayPace::back_from(25 * second), 15 * second);
    EXPECT_EQ(ReplayPace::back_from(4 * second), 0);
    ReplayPace pace;
    pace.seek(15 * second);
    EXPECT_TRUE(pace.seeking(14 * second));
    EXPECT_FALSE(pace.sought(14 * second));
    EXPECT_FALSE(pace.sounding());
    EXPECT_TRUE(pace.sought(15 * second + 40'000));
    pace.resume(15 * second + 40'000, 30 * second);
    EXPECT_FALSE(pace.seeking(0));
    EXPECT_TRUE(pace.sounding());
    EXPECT_EQ(pace.real_due(16 * second + 40'000), 31 * second);
    // Back to the start: sought at the first wait, which comes at once.
    pace.seek(0);
    EXPECT_FALSE(pace.seeking(0));
    EXPECT_TRUE(pace.sought(0));
}

}  // namespace
}  // namespace kubra::script
