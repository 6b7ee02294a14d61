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
#include "scratch_dir.h"

namespace kubra::headless {
namespace {

using script::micros_per_second;
using script::tick_of;

struct Scenario {
    const char* name;
    const char* script;  // "6*19" stands for nineteen 6s
    double clock = 43200.0;
};

void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

// The script with every "key*count" written out.
std::string expand(const char* script) {
    std::istringstream lines(script);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string expanded;
        for (std::string word; words >> word;) {
            const auto star = word.find('*');
            const int count =
                star == std::string::npos || word[0] == '#' ? 1 : std::stoi(word.substr(star + 1));
            for (int i = 0; i < count; ++i) {
                expanded += (expanded.empty() ? "" : " ") + word.substr(0, star);
            }
        }
        out += expanded + '\n';
    }
    return out;
}

constexpr const char* menus_script =
    "# instructions, intro (two pages), the pointer against both ends, quit\n"
    "0.5 2\n1 enter\n2 q\n"
    "3 down down\n3.5 enter\n4.5 x\n5.5 space\n"
    "6.5 up 8 up\n7 2*5\n7.5 8 8 2 2\n8 space\n9 z\n";

constexpr const char* level_one_script =
    "# a blocked move, a death by enemy 1 with keys pressed during the pause after it,\n"
    "# Continue, a burst of moves that takes a diamond and runs into enemy 1 (its tone\n"
    "# waits for the diamond's), Continue, blocked moves, Esc, then Quit from the title\n"
    "0.5 enter\n1 space\n"
    "1.5 down\n1.8 2\n2.1 right\n2.4 4\n"
    "3.6 q w\n6 2 8 enter\n"
    "6.5 2 2 4 2*5 6*6 4*6 8*14\n"
    "9 enter\n10 up 8 right\n11 esc\n"
    "12 down*3 enter\n13 k\n";

constexpr const char* lives_menu_script =
    "# an enemy walks into the player; Give Up ends the game\n"
    "0.5 space\n1.2 a\n1.5 4\n"
    "5 2\n5.5 down\n6 8 up\n6.5 2\n7 enter\n";

constexpr const char* esc_everywhere_script =
    "# Esc in a level, Esc in the lives menu after a death\n"
    "0.5 enter\n0.7 enter\n1 6 esc\n2 space\n2.5 space\n"
    "3 2 2 4\n6 esc\n";

constexpr const char* level_two_script =
    "# level one won in bursts of moves between the enemies, keys the level-won screen\n"
    "# and the briefing ignore, a few seconds of level two's countdown, Esc, Esc, a key\n"
    "0.5 enter\n1 space\n"
    "1.1 2 2 4 2*5 6*6 4*6 8*14 6*3 2 6*5 8*3 4*6\n"
    "2.2 6*6 2*3 4*5 2*7 6*5 2*6 6*3 8*6 6*2 2*6 6*2 8*5\n"
    "3.5 8 6 6 2*6 6*11 4*11 8*6 4 4 2*6 4 4 8*6 4 4 2*6 4 4 8*8\n"
    "4.4 6*19 8*2 4*18 8*2 6*9 8*4 2*4 4*9 2*2 6*18 8*2 4*7 8*4\n"
    "5.5 enter\n6 space\n6.5 x\n7 space\n7.5 6\n8 2 8\n8.6 4\n"
    "10.5 esc\n11.5 esc\n12.5 q\n";

// Each ends the game, so that both runs end the same way.
const Scenario scenarios[] = {
    {"menus", menus_script},
    {"level_one", level_one_script},
    {"lives_menu", lives_menu_script},
    {"esc_everywhere", esc_everywhere_script},
    {"level_two", level_two_script},
    // The clock passes midnight during play.
    {"level_one_at_midnight", level_one_script, 86395.0},
    {"level_two_at_midnight", level_two_script, 86397.0},
};

std::string replay_hint(const Scenario& scenario) {
    std::ostringstream hint;
    hint << "replay: kubra-headless --clock " << scenario.clock
         << " --keys FILE --trace TRACE, FILE holding\n"
         << expand(scenario.script);
    return hint.str();
}

RunOptions options_for(const Scenario& scenario) {
    RunOptions options;
    options.clock = scenario.clock;
    options.keys = script::parse_key_script(expand(scenario.script)).keys;
    options.until = 60 * micros_per_second;
    options.keep_events = true;
    return options;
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

std::string in_ticks(const TakenKey& key) {
    return "key " + std::to_string(key.key) + " taken in tick " + std::to_string(key.tick);
}

RunResult run(const Scenario& scenario, bool reference) {
    RunOptions options = options_for(scenario);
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

    const std::size_t keys = std::min(normal.taken_keys.size(), reference.taken_keys.size());
    for (std::size_t i = 0; i < keys; ++i) {
        ASSERT_EQ(in_ticks(normal.taken_keys[i]), in_ticks(reference.taken_keys[i]))
            << "taken key " << i << " differs\n"
            << replay_hint(scenario);
    }
    EXPECT_EQ(normal.taken_keys.size(), reference.taken_keys.size()) << replay_hint(scenario);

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

std::string file_text(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST_P(WholeGame, IsRepeatableByteForByte) {
    const Scenario& scenario = GetParam();
    const test::ScratchDir dir;
    std::vector<std::string> traces;
    for (const char* name : {"a.jsonl", "b.jsonl"}) {
        RunOptions options = options_for(scenario);
        options.trace_path = (dir / name).string();
        const RunResult result = run_headless(options);
        ASSERT_EQ(result.outcome, Outcome::ended) << replay_hint(scenario);

        std::string lines;
        for (const Event& event : result.events) {
            lines += to_json(event) + '\n';
        }
        traces.push_back(file_text(options.trace_path));
        EXPECT_EQ(traces.back(), lines) << "the file holds the events as recorded";
    }
    EXPECT_EQ(traces[0], traces[1]) << replay_hint(scenario);
}

INSTANTIATE_TEST_SUITE_P(Scripts, WholeGame, testing::ValuesIn(scenarios),
                         [](const testing::TestParamInfo<Scenario>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace kubra::headless
