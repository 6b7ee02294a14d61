// recording_round_trip_test.cpp -- whole games recorded as the window and the page record them,
// then replayed and held against their own lines: every way a game ends, told apart
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/script/recorder.h"
#include "platform/script/verifier.h"
#include "support/game_runs.h"
#include "support/names.h"

namespace kubra::test {
namespace {

using script::EndHow;

struct EndCase {
    const char* name;  // of tests/game/scripts
    EndHow how;
    std::vector<script::LevelWon> won;
};

const EndCase end_cases[] = {
    {"quit", EndHow::quit, {}},
    {"give-up", EndHow::give_up, {}},
    {"esc-in-lives-menu", EndHow::give_up, {}},
    {"last-life", EndHow::out_of_lives, {}},
    // Stopped by its time limit on the quit screen's way: cut, as a closed window is.
    {"time-runs-out", EndHow::cut, {{1, 17'164'188}}},
    {"demo-end", EndHow::demo_end, {{1, 17'164'188}, {2, 26'226'879}}},
};

// A time-ordered line of a recording: a check's or the end's time is its second word, a key's
// its first.
platform::Micros line_time(const std::string& line) {
    const bool keyword = line.starts_with("check ") || line.starts_with("end ");
    const std::size_t from = keyword ? line.find(' ') + 1 : 0;
    return *script::parse_seconds(line.substr(from, line.find(' ', from) - from));
}

// The run recorded: its keys, as a recorder would have written them when they entered, among
// the recorder's checks and its end, in order of time; keys first where the times are equal,
// as a check is written when the clock leaves its time.
std::string recorded(const GameRun& run, headless::RunResult& result) {
    std::vector<std::string> lines;
    script::Recorder recorder({"kubra", "1.0.0", "test"},
                              [&lines](std::string_view line) { lines.emplace_back(line); });
    headless::RunOptions options = options_for(run);
    recorder.start(options.clock);
    std::vector<std::string> timed;
    for (const script::ScriptedKey& key : options.keys) {
        timed.push_back(script::key_line(key.time(), key.code()));
    }
    options.observer = &recorder;
    result = headless::run_headless(options);
    std::vector<std::string> written(lines.begin() + 2, lines.end());
    timed.insert(timed.end(), written.begin(), written.end());
    std::ranges::stable_sort(timed, {}, line_time);
    std::string text = lines[0] + lines[1];
    for (const std::string& line : timed) {
        text += line;
    }
    return text;
}

class RecordingRoundTrip : public testing::TestWithParam<EndCase> {};

TEST_P(RecordingRoundTrip, EndsAsTheGameDidAndVerifies) {
    const EndCase& c = GetParam();
    const GameRun run = game_run(c.name);
    headless::RunResult first;
    const std::string recording = recorded(run, first);
    const script::KeyScript parsed = script::parse_key_script(recording);
    ASSERT_TRUE(parsed.end.has_value()) << recording;
    EXPECT_EQ(parsed.end->how, c.how) << recording;
    EXPECT_EQ(parsed.end->won, c.won) << recording;
    EXPECT_EQ(parsed.end->time, first.end_time) << recording;
    EXPECT_FALSE(parsed.checks.empty());

    script::Verifier verifier(parsed);
    headless::RunOptions options;
    options.clock = *parsed.clock;
    options.keys = parsed.keys;
    options.until = verifier.until(options.until);
    options.observer = &verifier;
    headless::run_headless(options);
    ASSERT_TRUE(verifier.verdict().has_value());
    EXPECT_EQ(verifier.verdict()->outcome, script::Outcome::verified)
        << verifier.verdict()->text << "\n"
        << recording;
}

INSTANTIATE_TEST_SUITE_P(Games, RecordingRoundTrip, testing::ValuesIn(end_cases),
                         case_name<EndCase>);

}  // namespace
}  // namespace kubra::test
