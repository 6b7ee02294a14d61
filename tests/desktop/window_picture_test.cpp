// window_picture_test.cpp -- the window shows, pixel for pixel, what the headless runner presents
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace kubra::test
