// headless_benchmark.cpp -- how fast kubra-headless plays, and what a page digest costs
//
// Level one left alone for ten virtual hours: the enemies step about five times a second
// and the game presents after each single enemy's move, some 23 pictures a second. The rate
// is virtual seconds played per second of real time, without a trace and with one. The page
// digest, which only a trace needs, is timed alone byte by byte and from the rows it has met,
// given the rows that changed.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/headless/runner.h"
#include "platform/picture/digest.h"

namespace {

using kubra::headless::RunOptions;

constexpr std::int64_t played_seconds = 10 * 3600;

RunOptions level_one_left_alone() {
    RunOptions options;
    options.keys = kubra::script::parse_key_script("0.5 enter\n1 space\n").keys;
    options.until = played_seconds * kubra::script::micros_per_second;
    return options;
}

void play_level_one(benchmark::State& state, bool traced) {
    RunOptions options = level_one_left_alone();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kubra_benchmark_" + std::to_string(getpid()));
    if (traced) {
        std::filesystem::create_directories(dir);
        options.trace_path = (dir / "trace.jsonl").string();
    }
    for (auto _ : state) {
        const kubra::headless::RunResult result = kubra::headless::run_headless(options);
        if (result.outcome != kubra::headless::Outcome::stopped) {
            state.SkipWithError("the run did not play to its end");
        }
    }
    state.counters["x_real_time"] = benchmark::Counter(
        static_cast<double>(played_seconds), benchmark::Counter::kIsIterationInvariantRate);
    std::filesystem::remove_all(dir);
}

void level_one(benchmark::State& state) {
    play_level_one(state, false);
}
BENCHMARK(level_one)->Unit(benchmark::kMillisecond);

void level_one_traced(benchmark::State& state) {
    play_level_one(state, true);
}
BENCHMARK(level_one_traced)->Unit(benchmark::kMillisecond);

// Pages as level one changes them: an 11x11 sprite xor-ed away at one place and in at the next.
struct MovingSprite {
    static constexpr int top = 90;
    kubra::platform::Page page{};
    kubra::platform::PageRows rows;  // the rows the sprite is on
    int x = 0;

    MovingSprite() {
        for (std::size_t i = 0; i < page.size(); ++i) {
            page[i] = static_cast<std::uint8_t>(i % 320 < 8 || i / 320 % 50 == 0 ? 2 : 0);
        }
        rows.add(top, top + 10);
    }
    void xor_at(int left) {
        for (int dy = 0; dy < 11; ++dy) {
            for (int dx = 0; dx < 11; ++dx) {
                page[static_cast<std::size_t>((top + dy) * 320 + left + dx)] ^= 12;
            }
        }
    }
    const kubra::platform::Page& step() {
        xor_at(x);
        x = (x + 11) % 308;
        xor_at(x);
        return page;
    }
};

void page_digest_byte_by_byte(benchmark::State& state) {
    MovingSprite pages;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kubra::picture::page_digest(pages.step()));
    }
}
BENCHMARK(page_digest_byte_by_byte)->Unit(benchmark::kMicrosecond);

void page_digest_cached(benchmark::State& state) {
    MovingSprite pages;
    kubra::picture::PageDigester digester;
    for (auto _ : state) {
        benchmark::DoNotOptimize(digester.digest(pages.step(), pages.rows));
    }
}
BENCHMARK(page_digest_cached)->Unit(benchmark::kMicrosecond);

}  // namespace
