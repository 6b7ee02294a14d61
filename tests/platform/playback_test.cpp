// playback_test.cpp -- what a machine on a key script's playback is told, and when
//
// The headless machine takes its shots and ends its animation as the clock is about to
// move, and traces each key as it enters: the hooks must come in the order of the run.
#include "platform/script/playback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kubra::script {
namespace {

constexpr Micros second = micros_per_second;

// Writes down each hook with the playback's clock as it stands when called.
class Log final : public PlaybackWatcher {
  public:
    const Playback* playback = nullptr;
    std::vector<std::string> lines;

  private:
    std::string at() const {
        return playback == nullptr ? "(making)" : format_seconds(playback->now());
    }
    void clock_moving(Micros t) override {
        lines.push_back(at() + " moving to " + format_seconds(t));
    }
    void key_entered(const ScriptedKey& key) override {
        lines.push_back(at() + " key " + key.name() + " of " + format_seconds(key.time()));
    }
    void time_up() override { lines.push_back(at() + " time up"); }
};

PlaybackSetup setup_of(const char* script, Micros until) {
    PlaybackSetup setup;
    setup.keys = parse_key_script(script).keys;
    setup.until = until;
    return setup;
}

TEST(Playback, TellsItsWatcherOfEachMoveAndKeyInTheOrderOfTheRun) {
    Log log;
    Playback playback(setup_of("0 enter\n2 up\n5 esc", 5 * second), &log);
    log.playback = &playback;
    playback.wait(1 * second);  // enter, waiting since the start, cuts this one short
    playback.wait(1 * second);
    playback.wait(3 * second);                            // up enters at 2 s
    EXPECT_THROW(playback.wait(9 * second), RunStopped);  // esc, due at the end, never enters
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "(making) key enter of 0.000000",
                             "0.000000 moving to 1.000000",
                             "1.000000 moving to 2.000000",
                             "2.000000 key up of 2.000000",
                             "5.000000 time up",
                         }));
}

// The browser page's replay watches nothing: the clock and keys go as the headless run's.
TEST(Playback, PlaysTheSameWithoutAWatcher) {
    Playback playback(setup_of("0 q\n2 up", 3 * second));
    playback.wait(second);
    EXPECT_EQ(playback.now(), 0);
    EXPECT_EQ(playback.take_key(), 'q');
    playback.wait(3 * second);
    EXPECT_EQ(playback.now(), 2 * second);
    EXPECT_EQ(playback.take_key(), platform::extended_key + 72);
    EXPECT_THROW(playback.wait(3 * second), RunStopped);
    EXPECT_EQ(playback.now(), 3 * second);
}

}  // namespace
}  // namespace kubra::script
