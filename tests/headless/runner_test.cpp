// runner_test.cpp -- what a run hands back: outcome, the game's state, the picture, the records
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/runner.h"
#include "platform/picture/digest.h"
#include "png_reader.h"
#include "support/files.h"
#include "support/printers.h"
#include "support/scratch_dir.h"

namespace kubra::headless {
namespace {

using kubra::test::file_text;
using kubra::test::lines_of;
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
    EXPECT_EQ(last_present->digest, picture::page_digest(result.visible_page));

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
    const kubra::test::ScratchDir dir;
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
    EXPECT_EQ(file_text(dir / "kept.jsonl"), lines);
    EXPECT_EQ(file_text(dir / "written.jsonl"), lines);
}

// The reference a window is held against: every picture, told apart by the keys taken.
TEST(Runner, KeptFramesAreThePresentedPicturesWithTheKeysTakenBeforeEach) {
    RunOptions options = with_keys("1 down\n1.5 enter\n2 x\n");  // instructions, and back
    options.until = 3 * micros_per_second;
    options.keep_frames = true;
    const RunResult result = run_headless(options);
    ASSERT_EQ(result.outcome, Outcome::stopped);

    std::vector<Event> presents;
    std::copy_if(result.events.begin(), result.events.end(), std::back_inserter(presents),
                 [](const Event& event) { return event.kind == EventKind::present; });
    ASSERT_EQ(result.frames.size(), presents.size());
    int keys_taken = 0;
    for (std::size_t i = 0; i < presents.size(); ++i) {
        EXPECT_EQ(picture::page_digest(result.frames[i].page), presents[i].digest)
            << "frame " << i + 1;
        EXPECT_GE(result.frames[i].keys_taken, keys_taken) << "frame " << i + 1;
        keys_taken = result.frames[i].keys_taken;
    }
    EXPECT_EQ(result.frames.front().keys_taken, 0);
    EXPECT_EQ(keys_taken, 3);
    options.keep_frames = false;
    EXPECT_TRUE(run_headless(options).frames.empty()) << "kept only when asked for";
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

    kubra::test::ScratchDir dir_;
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
    options.picture_size = {640, 480};  // the black first picture fits, the title does not
    const RunResult result = run_headless(options);
    EXPECT_EQ(result.outcome, Outcome::output_failed);
    EXPECT_EQ(result.error, "cannot write " + options.frames_dir + "/000002.png: File too large");
    EXPECT_EQ(result.end_time, 0);
    EXPECT_EQ(files(), (std::vector<std::string>{"frames", "frames/000001.png", "trace.jsonl"}));
    EXPECT_EQ(lines_of(file_text(options.trace_path)).back(),
              R"({"t":0.000000,"ev":"failed","error":"cannot write )" + options.frames_dir +
                  R"(/000002.png: File too large"})");
}

// The animation holds what the screen showed: the last picture of each burst of presents at
// one virtual time, for as long as it stood, from the picture on the screen at its start.
TEST(Runner, AnAnimationShowsEachPictureForAsLongAsItStood) {
    const kubra::test::ScratchDir dir;
    RunOptions options = with_keys("0.5 enter\n1 space\n");
    options.until = 4 * micros_per_second;
    options.frames_dir = (dir / "frames").string();
    options.animation = {1'100'000, 3 * micros_per_second, (dir / "level.png").string()};
    const RunResult result = run_headless(options);
    ASSERT_EQ(result.outcome, Outcome::stopped) << result.error;

    // The frame files of the pictures that stood, and from when.
    std::vector<std::pair<Micros, int>> stood;
    for (const Event& event : result.events) {
        if (event.kind != EventKind::present || event.t > options.animation.to) {
            continue;
        }
        const Micros from = std::max(event.t, options.animation.from);
        if (!stood.empty() && stood.back().first == from) {
            stood.back().second = event.n;
        } else {
            stood.emplace_back(from, event.n);
        }
    }
    while (stood.size() > 1 && stood[1].first == options.animation.from) {
        stood.erase(stood.begin());
    }
    const test::DecodedPng animation = test::read_png(options.animation.path);
    ASSERT_EQ(animation.frames.size(), stood.size());
    ASSERT_GT(stood.size(), 5u);
    int shown_ms = 0;
    for (std::size_t i = 0; i < stood.size(); ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "/%06d.png", stood[i].second);
        EXPECT_EQ(animation.frames[i].pixels, test::read_png(options.frames_dir + name).pixels)
            << i;
        const Micros until = i + 1 < stood.size() ? stood[i + 1].first : options.animation.to;
        EXPECT_NEAR(animation.frames[i].delay_ms,
                    static_cast<double>(until - stood[i].first) / 1000, 1.0)
            << i;
        shown_ms += animation.frames[i].delay_ms;
    }
    EXPECT_EQ(shown_ms, 1900);
}

// The title menu stands for 200 s, longer than the delay of one frame can say.
TEST(Runner, AnAnimationKeepsItsLengthPastTheLongestDelayOfAFrame) {
    const kubra::test::ScratchDir dir;
    RunOptions options = with_keys("");
    options.until = 200 * micros_per_second;
    options.animation = {0, options.until, (dir / "title.png").string()};
    ASSERT_EQ(run_headless(options).outcome, Outcome::stopped);
    int shown_ms = 0;
    for (const test::DecodedPng::Frame& frame : test::read_png(options.animation.path).frames) {
        shown_ms += frame.delay_ms;
    }
    EXPECT_EQ(shown_ms, 200'000);
}

// At a size, pictures are drawn as a window of that size shows the game.
TEST(Runner, PicturesAtASizeAreTheWindowsPicture) {
    const kubra::test::ScratchDir dir;
    RunOptions options = with_keys("");
    options.until = micros_per_second;
    options.shots = {{micros_per_second, (dir / "wide.png").string()}};
    options.picture_size = {800, 480};
    ASSERT_EQ(run_headless(options).outcome, Outcome::stopped);
    const test::DecodedPng png = test::read_png(options.shots[0].path);
    ASSERT_EQ(png.width, 800u);
    ASSERT_EQ(png.height, 480u);
    EXPECT_EQ(png.colour_type, 2);
    // Black bars of 80 pixels beside the 640 x 480 frame, which shows the title's colours.
    bool coloured = false;
    for (std::size_t y = 0; y < 480; ++y) {
        for (std::size_t x = 0; x < 800; ++x) {
            const std::uint8_t* rgb = &png.pixels[(y * 800 + x) * 3];
            const bool black = rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0;
            if (x < 80 || x >= 720) {
                ASSERT_TRUE(black) << x << ", " << y;
            }
            coloured = coloured || !black;
        }
    }
    EXPECT_TRUE(coloured);
}

TEST(Runner, SpinningWithoutCreepIsRefused) {
    RunOptions options;
    options.idle = Idle::spin;
    EXPECT_THROW(run_headless(options), std::invalid_argument);
}

}  // namespace
}  // namespace kubra::headless
