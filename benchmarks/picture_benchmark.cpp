// picture_benchmark.cpp -- what the whole picture costs to draw in each scaling mode
//
// The pictures a window draws whole (at its first picture, a resize, the full screen, the
// pause): level one's first picture, as the headless runner presents it, into a 1920x1080
// full screen and into the 960x720 window the game opens at on such a desktop. The figure is
// the time of one draw_all; the frames a window sends for a step are small parts of it.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/headless/runner.h"
#include "platform/palette.h"
#include "platform/picture/picture.h"

namespace {

using kubra::picture::ScaleMode;

kubra::platform::Page level_one() {
    kubra::headless::RunOptions options;
    options.keys = kubra::script::parse_key_script("0.5 enter\n1 space\n").keys;
    options.until = 2 * kubra::script::micros_per_second;
    options.keep_frames = true;
    return kubra::headless::run_headless(options).frames.back().page;
}

void draw_whole(benchmark::State& state) {
    const kubra::platform::Page page = level_one();
    const auto mode = static_cast<ScaleMode>(state.range(0));
    const auto width = static_cast<int>(state.range(1));
    const auto height = static_cast<int>(state.range(2));
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const kubra::platform::Rgb c = kubra::platform::palette[i];
        colours[i] = std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(height));
    kubra::picture::Picture picture;
    picture.set_target(colours, width, height, mode);
    for (auto _ : state) {
        picture.draw_all(page, {pixels.data(), width, height, width});
        benchmark::DoNotOptimize(pixels.data());
    }
}
// The modes in their order: sharp, integer, square.
BENCHMARK(draw_whole)
    ->ArgNames({"mode", "width", "height"})
    ->ArgsProduct({{static_cast<int>(ScaleMode::sharp), static_cast<int>(ScaleMode::integer),
                    static_cast<int>(ScaleMode::square)},
                   {1920},
                   {1080}})
    ->ArgsProduct({{static_cast<int>(ScaleMode::sharp), static_cast<int>(ScaleMode::integer),
                    static_cast<int>(ScaleMode::square)},
                   {960},
                   {720}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
