// wait_point_test.cpp -- whole games on the runner: repeatable, and the wait point changes nothing
//
// The reference run lets the services spin as on the original machine while every service
// call moves the clock on by a microsecond. The normal run sleeps at the wait point instead.
// Both must show the game the same keys at the same clock readings and record the same
// events in the same clock ticks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/runner.h"
#include "support/files.h"
#include "support/game_runs.h"
#include "support/names.h"
#include "support/printers.h"
#include "support/scratch_dir.h"

namespace kubra::headless {
namespace {

using kubra::test::case_name;

using kubra::test::file_text;
using script::micros_per_second;
using script::tick_of;

// The key scripts of tests/game/scripts that the test plays both ways. Each ends the game,
// so that both runs end the same way.
const char* const scenarios[] = {
    "wait-point-menus",
    "wait-point-level-one",
    "wait-point-lives-menu",
    "wait-point-esc-everywhere",
    "wait-point-level-two",
    // The clock passes midnight during play.
    "wait-point-level-one-at-midnight",
    "wait-point-level-two-at-midnight",
};

// An event without its virtual times, but with the clock ticks they fall in.
std::string in_ticks(const Event& event) {
    Event timeless = event;
    timeless.t = 0;
    timeless.start = 0;
    timeless.end = 0;
    std::string out = "tick " + std::to_string(tick_of(event.t)) + " " + to_json(timeless);
    if (event.kind == EventKind::tone) {
        out += " sounding from tick " + std::to_string(tick_of(event.start));
    }
    return out;
}

std::string in_ticks(const TakenKey& key) {
    return "key " + std::to_string(key.key) + " taken in tick " + std::to_string(key.tick);
}

RunResult run(const test::GameRun& game, bool reference) {
    RunOptions options = test::options_for(game);
    if (reference) {
        options.idle = Idle::spin;
        options.creep = true;
    }
    return run_headless(options);
}

class WholeGame : public testing::TestWithParam<const char*> {};

TEST_P(WholeGame, TheWaitPointChangesNothing) {
    const test::GameRun game = test::game_run(GetParam());
    const std::string replay_hint = test::replay(game);
    const RunResult normal = run(game, false);
    const RunResult reference = run(game, true);
    ASSERT_EQ(normal.outcome, Outcome::ended) << replay_hint;
    ASSERT_EQ(reference.outcome, Outcome::ended) << replay_hint;

    const std::size_t keys = std::min(normal.taken_keys.size(), reference.taken_keys.size());
    for (std::size_t i = 0; i < keys; ++i) {
        ASSERT_EQ(in_ticks(normal.taken_keys[i]), in_ticks(reference.taken_keys[i]))
            << "taken key " << i << " differs\n"
            << replay_hint;
    }
    EXPECT_EQ(normal.taken_keys.size(), reference.taken_keys.size()) << replay_hint;

    const std::size_t events = std::min(normal.events.size(), reference.events.size());
    for (std::size_t i = 0; i < events; ++i) {
        ASSERT_EQ(in_ticks(normal.events[i]), in_ticks(reference.events[i]))
            << "event " << i << " differs\n"
            << replay_hint;
    }
    EXPECT_EQ(normal.events.size(), reference.events.size()) << replay_hint;
    EXPECT_EQ(normal.visible_page, reference.visible_page);
    EXPECT_EQ(normal.state.lives, reference.state.lives);
}

// The services alone on the machine: a key that enters the buffer while play_tone waits
// for the tone before it must be taken by the next poll, in the same tick as in the
// reference, even when an empty poll came earlier in that tick.
TEST(WaitPoint, KeyThatArrivedDuringAToneWaitIsTakenInTheSameTick) {
    const auto taken = [](bool reference) {
        MachineSetup setup;
        // The first key comes in the tick of the first tone's end, after an empty poll in
        // that tick; the second while the next tone waits for the first to end.
        setup.keys = script::parse_key_script("0.276 6\n0.278 4\n").keys;
        setup.creep = reference;
        setup.keep_events = true;
        HeadlessMachine machine(setup);
        Services sv(machine, reference ? Idle::spin : Idle::wait);
        sv.play_tone(300, 5);
        for (int i = 0; i < 2; ++i) {
            while (sv.poll_key().empty()) {
            }
            sv.play_tone(300, 5);
        }
        std::vector<std::string> keys;
        for (const TakenKey& key : machine.taken_keys()) {
            keys.push_back(in_ticks(key));
        }
        return keys;
    };
    EXPECT_EQ(taken(false), taken(true));
}

TEST_P(WholeGame, IsRepeatableByteForByte) {
    const test::GameRun game = test::game_run(GetParam());
    const std::string replay_hint = test::replay(game);
    const kubra::test::ScratchDir dir;
    std::vector<std::string> traces;
    for (const char* name : {"a.jsonl", "b.jsonl"}) {
        RunOptions options = test::options_for(game);
        options.trace_path = (dir / name).string();
        const RunResult result = run_headless(options);
        ASSERT_EQ(result.outcome, Outcome::ended) << replay_hint;

        std::string lines;
        for (const Event& event : result.events) {
            lines += to_json(event) + '\n';
        }
        traces.push_back(file_text(options.trace_path));
        EXPECT_EQ(traces.back(), lines) << "the file holds the events as recorded";
    }
    EXPECT_EQ(traces[0], traces[1]) << replay_hint;
}

INSTANTIATE_TEST_SUITE_P(Scripts, WholeGame, testing::ValuesIn(scenarios), case_name<const char*>);

}  // namespace
}  // namespace kubra::headless
