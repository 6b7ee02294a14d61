// clock_test.cpp -- timers on the seconds-since-midnight clock, across midnight too
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless/headless_machine.h"
#include "platform/headless/runner.h"
#include "play/clock_target.h"
#include "play/death.h"
#include "scenario.h"

namespace kubra::test {
namespace {

using script::micros_per_second;

struct DueCase {
    float now;
    float target;
    bool due;
};

TEST(ClockTarget, IsDueAtOrAfterItsTargetAndPastMidnight) {
    const DueCase cases[] = {
        {100.0f, 100.2f, false},
        {100.2f, 100.2f, true},
        {100.3f, 100.2f, true},
        // A target past the last reading of the day, taken before midnight...
        {86399.9f, 86400.5f, false},
        {0.0f, 86400.5f, false},
        {0.49f, 86400.5f, false},
        {0.5f, 86400.5f, true},
        // ...and one below it, passed when the clock goes back to 0.
        {0.0f, 86399.9f, true},
    };
    for (const DueCase& c : cases) {
        EXPECT_EQ(is_due(c.now, c.target), c.due) << c.now << " against " << c.target;
    }
}

TEST(ClockTarget, WaitOneSecondLastsOneSecondAcrossMidnight) {
    headless::MachineSetup setup;
    setup.clock = 86399.5;
    setup.until = 5 * micros_per_second;  // a wait that stalled would stop the machine here
    headless::HeadlessMachine machine(setup);
    Services sv{machine};
    sv.clock_seconds();
    const platform::Micros start = machine.now();

    wait_one_second(sv);

    EXPECT_GE(machine.now() - start, micros_per_second);
    EXPECT_LT(machine.now() - start, 2 * micros_per_second);
    EXPECT_LT(sv.clock_seconds(), 1.0f);
}

// Level one starts a little before midnight and is left alone: its enemies go on stepping
// about five times a second after the clock has gone back to 0.
TEST(ClockTarget, EnemiesGoOnSteppingAfterMidnight) {
    const GameRun run = game_run("enemies-after-midnight");
    SCOPED_TRACE(replay(run));
    const headless::RunResult result = play(run);

    ASSERT_EQ(result.outcome, headless::Outcome::stopped);
    const auto presents_after = [&](double seconds) {
        return std::count_if(result.events.begin(), result.events.end(), [&](const auto& e) {
            return e.kind == headless::EventKind::present &&
                   e.t > static_cast<platform::Micros>(seconds * micros_per_second);
        });
    };
    // Play starts 2 s in and midnight comes half a second later; from 3 s to 6 s five enemies have
    // made some 13 steps of 5 presents each.
    EXPECT_GE(presents_after(3.0), 50);
}

}  // namespace
}  // namespace kubra::test
