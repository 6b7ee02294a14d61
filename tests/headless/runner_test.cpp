// runner_test.cpp -- what a run hands back: outcome, the game's state, the picture, the records
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/digest.h"
#include "platform/headless/runner.h"
#include "printers.h"
#include "scratch_dir.h"

namespace kubra::headless {
namespace {

using script::micros_per_second;
using script::tick_of;

RunOptions with_keys(const char* script) {
    RunOptions options;
    options.keys = script::parse_key_script(script).keys;
    options.keep_events = true;
    return options;
}

TEST(Runner, AnEndedGameHandsBackItsStateAndRecords) {
    // Into level one, where enemy 1 walks into the player; then Give Up.
    const char* script = "0.5 enter\n1 space\n1.5 4\n5 2 enter\n";
    const RunResult result = run_headless(with_keys(script));
    ASSERT_EQ(result.outcome, Outcome::ended);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.state.lives, 4);
    EXPECT_EQ(result.state.level, 1);
    EXPECT_EQ(result.end_time, 5 * micros_per_second);

    ASSERT_FALSE(result.events.empty());
    EXPECT_EQ(result.events.back().kind, EventKind::end);
    const auto last_present =
        std::find_if(result.events.rbegin(), result.events.rend(),
                     [](const Event& event) { return event.kind == EventKind::present; });
    ASSERT_NE(last_present, result.events.rend());
    EXPECT_EQ(last_present->digest, page_digest(result.visible_page));

    const std::vector<int> keys{13, 32, '4', '2', 13};
    ASSERT_EQ(result.taken_keys.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(result.taken_keys[i].key, keys[i]) << i;
    }
    EXPECT_EQ(result.taken_keys.back().tick, tick_of(5 * micros_per_second));
}

TEST(Runner, TheTimeLimitStopsTheGame) {
    RunOptions options = with_keys("1 enter\n");
    options.until = 3 * micros_per_second;
    const RunResult result = run_headless(options);
    EXPECT_EQ(result.outcome, Outcome::stopped);
    EXPECT_EQ(result.end_time, 3 * micros_per_second);
    ASSERT_FALSE(result.events.empty());
    EXPECT_EQ(result.events.back().kind, EventKind::stop);
    EXPECT_EQ(result.state.lives, 5);
}

// Unless asked to keep them, the run writes its events and keeps none.
TEST(Runner, KeepsTheEventsOnlyWhenAsked) {
    const test::ScratchDir dir;
    RunOptions options = with_keys("0.5 enter\n1 space\n");
    options.until = 4 * micros_per_second;
    options.trace_path = (dir / "kept.jsonl").string();
    const RunResult kept = run_headless(options);
    options.keep_events = false;
    options.trace_path = (dir / "written.jsonl").string();
    const RunResult written = run_headless(options);

    EXPECT_TRUE(written.events.empty());
    std::string lines;
    for (const Event& event : kept.events) {
        lines += to_json(event) + '\n';
    }
    EXPECT_EQ(kept.events.back().kind, EventKind::stop);
    EXPECT_GT(kept.events.size(), 50u);
    const auto text = [](const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    EXPECT_EQ(text((dir / "kept.jsonl").string()), lines);
    EXPECT_EQ(text((dir / "written.jsonl").string()), lines);
}

// Files may grow to 8 KB only, as on a disk that is nearly full; the write that goes past it
// fails with "File too large" (the signal a process gets for it is ignored meanwhile).
class FullDisk : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved_), 0);
        rlimit small = saved_;
        small.rlim_cur = 8192;
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    void TearDown() override {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_handler_);
    }

    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path())) {
            names.push_back(std::filesystem::relative(entry.path(), dir_.path()).string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    test::ScratchDir dir_;
    rlimit saved_{};
    void (*old_handler_)(int) = SIG_DFL;
};

// Into level one, where the enemies' steps fill the trace with presents.
RunOptions level_one_for_a_minute() {
    RunOptions options = with_keys("0.5 enter\n1 space\n");
    options.keep_events = false;
    options.until = 60 * micros_per_second;
    return options;
}

TEST_F(FullDisk, AFailedTraceStopsTheRunAtOnceAndLeavesNoFile) {
    RunOptions options = level_one_for_a_minute();
    options.trace_path = (dir_ / "trace.jsonl").string();
    const RunResult result = run_headless(options);
    EXPECT_EQ(result.outcome, Outcome::output_failed);
    EXPECT_EQ(result.error, "cannot write " + options.trace_path + ": File too large");
    EXPECT_LT(result.end_time, 10 * micros_per_second);
    EXPECT_EQ(files(), std::vector<std::string>{});
}

TEST_F(FullDisk, AFailedFrameStopsTheRunAndTheTraceEndsThere) {
    RunOptions options = level_one_for_a_minute();
    options.trace_path = (dir_ / "trace.jsonl").string();
    options.frames_dir = (dir_ / "frames").string();
    const RunResult result = run_headless(options);
    EXPECT_EQ(result.outcome, Outcome::output_failed);
    EXPECT_EQ(result.error, "cannot write " + options.frames_dir + "/000001.png: File too large");
    EXPECT_EQ(result.end_time, 0);
    EXPECT_EQ(files(), (std::vector<std::string>{"frames", "trace.jsonl"}));
    std::ifstream trace(options.trace_path);
    const std::string text(std::istreambuf_iterator<char>(trace), {});
    EXPECT_EQ(text,
              "{\"t\":0.000000,\"ev\":\"present\",\"n\":1,\"digest\":\"dd14fcc6528cab25\"}\n"
              "{\"t\":0.000000,\"ev\":\"stop\"}\n");
}

TEST(Runner, SpinningWithoutCreepIsRefused) {
    RunOptions options;
    options.idle = Idle::spin;
    EXPECT_THROW(run_headless(options), std::invalid_argument);
}

}  // namespace
}  // namespace kubra::headless
