// window_picture_test.cpp -- the window shows, pixel for pixel, what the headless runner presents
// and draws
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "desktop_game.h"
#include "reference_run.h"
#include "window_route.h"

namespace kubra::test {
namespace {

// Windows of other shapes than 4:3: the picture keeps its shape between black bars, at
// scales that are no whole multiple.
struct WindowSize {
    int width;
    int height;
    const char* bars;
};
const WindowSize window_sizes[] = {
    {1000, 600, "left and right, 2.5 across and 3 down"},
    {720, 700, "above and below, 2.25 across and 2.7 down"},
};

TEST(WindowPicture, EqualsTheHeadlessFramesIntoLevelOneAndAfterAResize) {
    const WindowRoute route("window-into-level-one");
    DesktopGame game;
    ASSERT_NO_FATAL_FAILURE(drive_into_level_one(game, route));

    for (const WindowSize& size : window_sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + ", bars " +
                     size.bars);
        game.resize(size.width, size.height);
        const Seen seen =
            wait_for_picture(game, route.reference().after_key(route.keys_through(route.lines())));
        ASSERT_EQ(seen.capture.width, size.width);
        ASSERT_EQ(seen.capture.height, size.height);
        EXPECT_TRUE(seen.shown) << "level one: " << seen.report;
        EXPECT_EQ(lit_bar_pixels(seen.capture), 0);
    }
}

// The sizes each mode is held at: the window's first, one that holds integer's steps 3 across
// and 4 down, and one that holds only 2 by 2.
const int scale_sizes[][2] = {{window_width, window_height}, {1100, 860}, {720, 700}};

// Gives the window the size, unless it has it from the start (a resize to the same size would
// wait for a change that never comes).
void take_size(DesktopGame& game, const int (&size)[2]) {
    if (size[0] != window_width || size[1] != window_height) {
        game.resize(size[0], size[1]);
    }
}

// In each mode, in a window of the game's own under Xvfb: every pixel is the one
// kubra-headless --size --scale draws for the page shown.
class WindowPictureByScale : public testing::TestWithParam<const char*> {};

TEST_P(WindowPictureByScale, IsTheHeadlessFrameOfTheSameModePixelForPixel) {
    const WindowRoute route("window-into-level-one");
    GameStart start;
    start.scale = GetParam();
    DesktopGame game(start);
    ASSERT_NO_FATAL_FAILURE(drive_into_level_one(game, route));

    const std::vector<platform::Page> pictures =
        route.reference().after_key(route.keys_through(route.lines()));
    for (const auto& size : scale_sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        take_size(game, size);
        const Seen seen = wait_for_picture(game, pictures);
        ASSERT_EQ(seen.capture.width, size[0]);
        ASSERT_EQ(seen.capture.height, size[1]);
        ASSERT_TRUE(seen.shown) << "level one: " << seen.report;
        EXPECT_EQ(pixels_unlike_headless(seen.capture, seen.page), 0);
    }
}

// On an X server of 16 bits a pixel the game draws in 8-bit channels, SDL's window surface
// takes its picture down to 5 bits of red and blue and 6 of green, and the capture brings them
// back up: each channel may be off by up to two steps of 5 bits, no more. The title menu is
// still, so the window needs no key.
TEST_P(WindowPictureByScale, IsTheHeadlessFrameThroughSdlsSurfaceInSixteenBits) {
    constexpr int sixteen_bits_off = 16;
    const WindowRoute route("window-into-level-one");
    const platform::Page& title = route.reference().before_key(1);
    GameStart start;
    start.scale = GetParam();
    start.depth = 16;
    DesktopGame game(start);
    for (const auto& size : scale_sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        take_size(game, size);
        WindowCapture capture;
        int unlike = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do {
            capture = game.capture();
            unlike = capture.width == size[0] && capture.height == size[1]
                         ? pixels_unlike_headless(capture, title, sixteen_bits_off)
                         : -1;
        } while (unlike != 0 && std::chrono::steady_clock::now() < deadline);
        EXPECT_EQ(unlike, 0) << "pixels unlike the headless frame (-1: the window is "
                             << capture.width << "x" << capture.height << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, WindowPictureByScale,
                         testing::Values("sharp", "integer", "square"));

}  // namespace
}  // namespace kubra::test
