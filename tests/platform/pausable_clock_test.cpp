// pausable_clock_test.cpp -- the clock of the window and the page leaves out the time paused
#include "platform/pausable_clock.h"

#include <gtest/gtest.h>

namespace kubra::platform {
namespace {

TEST(PausableClock, LeavesOutEveryPauseAndGoesOnWhereItStood) {
    enum class Do { read, pause, go_on };
    const struct {
        Do what;
        Micros steady;
        Micros reading;  // the clock's reading after it
    } steps[] = {
        {Do::read, 100, 100},   {Do::pause, 150, 150}, {Do::read, 500, 150},
        {Do::pause, 600, 150},  // a second pause changes nothing
        {Do::go_on, 1000, 150}, {Do::read, 1200, 350}, {Do::go_on, 1300, 450},  // nor a second go
        {Do::pause, 1400, 550}, {Do::read, 9000, 550}, {Do::go_on, 9000, 550},
        {Do::read, 9100, 650},
    };
    PausableClock clock;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.steady);
        if (step.what == Do::pause || step.what == Do::go_on) {
            clock.set_paused(step.what == Do::pause, step.steady);
            EXPECT_EQ(clock.paused(), step.what == Do::pause);
        }
        EXPECT_EQ(clock.now(step.steady), step.reading);
    }
}

}  // namespace
}  // namespace kubra::platform
