// wait_point_test.cpp -- whole games on the runner: repeatable, and the wait point changes nothing
//
// The reference run lets the services spin as on the original machine while every service
// call moves the clock on by a microsecond. The normal run sleeps at the wait point instead.
// Both must show the game the same keys at the same clock readings and record the same
// events in the same clock ticks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/runner.h"
#include "printers.h"

namespace kubra::headless {
namespace {

struct Scenario {
    const char* name;
    const char* script;
};

void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

// Each ends the game, so that both runs end the same way.
const Scenario scenarios[] = {
    {"menus",
     "# instructions, intro (two pages), the pointer against both ends, quit\n"
     "0.5 2\n1 enter\n2 q\n"
     "3 down down\n3.5 enter\n4.5 x\n5.5 space\n"
     "6.5 up 8 up\n7 2 2 2 2 2\n7.5 8 8 2 2\n8 space\n9 z\n"},
    {"level_one",
     "# a blocked move, a death by enemy 1 with keys pressed during the pause after it,\n"
     "# Continue, a burst of moves that takes a diamond, Esc, then Quit from the title\n"
     "0.5 enter\n1 space\n"
     "1.5 down\n1.8 2\n2.1 right\n2.4 4\n"
     "3.6 q w\n6 2 8 enter\n"
     "6.5 2 2 4 2 2 2 2 2 6 6 6 6 6 6\n8 up 8 left\n9 esc\n"
     "10 down down down enter\n11 k\n"},
    {"lives_menu",
     "# an enemy walks into the player; Give Up ends the game\n"
     "0.5 space\n1.2 a\n1.5 4\n"
     "5 2\n5.5 down\n6 8 up\n6.5 2\n7 enter\n"},
    {"esc_everywhere",
     "# Esc in a level, Esc in the lives menu after a death\n"
     "0.5 enter\n0.7 enter\n1 6 esc\n2 space\n2.5 space\n"
     "3 2 2 4\n6 esc\n"},
};

std::string replay_hint(const Scenario& scenario) {
    return std::string("replay: kubra-headless --keys FILE --trace FILE, FILE holding\n") +
           scenario.script;
}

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

RunResult run(const Scenario& scenario, bool reference) {
    RunOptions options;
    options.keys = parse_key_script(scenario.script);
    options.until = 60 * micros_per_second;
    if (reference) {
        options.idle = Idle::spin;
        options.creep = true;
    }
    return run_headless(options);
}

class WholeGame : public testing::TestWithParam<Scenario> {};

TEST_P(WholeGame, TheWaitPointChangesNothing) {
    const Scenario& scenario = GetParam();
    const RunResult normal = run(scenario, false);
    const RunResult reference = run(scenario, true);
    ASSERT_EQ(normal.outcome, Outcome::ended) << replay_hint(scenario);
    ASSERT_EQ(reference.outcome, Outcome::ended) << replay_hint(scenario);

    ASSERT_EQ(normal.taken_keys.size(), reference.taken_keys.size()) << replay_hint(scenario);
    for (std::size_t i = 0; i < normal.taken_keys.size(); ++i) {
        EXPECT_EQ(normal.taken_keys[i].key, reference.taken_keys[i].key) << "key " << i;
        EXPECT_EQ(normal.taken_keys[i].tick, reference.taken_keys[i].tick) << "key " << i;
    }

    const std::size_t events = std::min(normal.events.size(), reference.events.size());
    for (std::size_t i = 0; i < events; ++i) {
        ASSERT_EQ(in_ticks(normal.events[i]), in_ticks(reference.events[i]))
            << "event " << i << " differs\n"
            << replay_hint(scenario);
    }
    EXPECT_EQ(normal.events.size(), reference.events.size()) << replay_hint(scenario);
    EXPECT_EQ(normal.visible_page, reference.visible_page);
    EXPECT_EQ(normal.state.lives, reference.state.lives);
}

std::string file_text(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST_P(WholeGame, IsRepeatableByteForByte) {
    const Scenario& scenario = GetParam();
    const std::filesystem::path dir = testing::TempDir();
    std::vector<std::string> traces;
    for (const char* name : {"kubra_trace_a.jsonl", "kubra_trace_b.jsonl"}) {
        RunOptions options;
        options.keys = parse_key_script(scenario.script);
        options.trace_path = (dir / name).string();
        const RunResult result = run_headless(options);
        ASSERT_EQ(result.outcome, Outcome::ended) << replay_hint(scenario);

        std::string lines;
        for (const Event& event : result.events) {
            lines += to_json(event) + '\n';
        }
        traces.push_back(file_text(options.trace_path));
        EXPECT_EQ(traces.back(), lines) << "the file holds the events as recorded";
        std::filesystem::remove(options.trace_path);
    }
    EXPECT_EQ(traces[0], traces[1]) << replay_hint(scenario);
}

INSTANTIATE_TEST_SUITE_P(Scripts, WholeGame, testing::ValuesIn(scenarios),
                         [](const testing::TestParamInfo<Scenario>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace kubra::headless
