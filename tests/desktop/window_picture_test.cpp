// window_picture_test.cpp -- the window shows, pixel for pixel, what the headless runner presents
#include <gtest/gtest.h>

#include "desktop_game.h"
#include "reference_run.h"
#include "window_route.h"

namespace kubra::test {
namespace {

TEST(WindowPicture, EqualsTheHeadlessFramesIntoLevelOneAndAfterAResize) {
    const ReferenceRun reference(level_one_keys, level_one_until);
    DesktopGame game;
    ASSERT_NO_FATAL_FAILURE(drive_into_level_one(game, reference));

    // A window wider than 4:3: the picture keeps its shape between black bars left and
    // right, at a scale (2.5 across, 3 down) that is no whole multiple.
    game.resize(1000, 600);
    const Seen wide = wait_for_picture(game, reference.after_key(level_one_key_count));
    ASSERT_EQ(wide.capture.width, 1000);
    ASSERT_EQ(wide.capture.height, 600);
    EXPECT_TRUE(wide.shown) << "level one in a 1000x600 window: " << wide.report;
    EXPECT_EQ(lit_bar_pixels(wide.capture), 0);

    // Taller than 4:3: bars above and below, 2.25 across and 2.7 down.
    game.resize(720, 700);
    const Seen tall = wait_for_picture(game, reference.after_key(level_one_key_count));
    ASSERT_EQ(tall.capture.width, 720);
    ASSERT_EQ(tall.capture.height, 700);
    EXPECT_TRUE(tall.shown) << "level one in a 720x700 window: " << tall.report;
    EXPECT_EQ(lit_bar_pixels(tall.capture), 0);
}

}  // namespace
}  // namespace kubra::test
