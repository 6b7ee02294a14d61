// full_screen_test.cpp -- full screen and back on an X server with no window manager
//
// With no window manager nobody acts on the request for the full screen itself: the picture
// must still fit the window's real size, whole, after every toggle, and keep its changes.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "desktop_game.h"
#include "reference_run.h"
#include "window_route.h"

namespace kubra::test {
namespace {

// The picture the window shows once it has the size; the same picture may show a moment
// longer at the size before.
void expect_whole(DesktopGame& game, const platform::Page& picture, int width, int height,
                  const std::string& when) {
    const auto deadline = std::chrono::steady_clock::now() + milliseconds(5000);
    Seen seen;
    do {
        seen = wait_for_picture(game, {picture});
    } while ((seen.capture.width != width || seen.capture.height != height) &&
             std::chrono::steady_clock::now() < deadline);
    EXPECT_EQ(seen.capture.width, width) << when;
    EXPECT_EQ(seen.capture.height, height) << when;
    EXPECT_TRUE(seen.shown) << when << ": " << seen.report;
    EXPECT_EQ(lit_bar_pixels(seen.capture), 0) << when;
}

TEST(FullScreen, TwoTogglesOfEachKeyFitTheWindowAndKeepDrawingItsChanges) {
    // Down and Up move the pointer between "Play game" and "Instructions".
    const ReferenceRun reference("1 down up down up down\n", 5 * script::micros_per_second);
    DesktopGame game;
    expect_whole(game, reference.before_key(1), window_width, window_height, "at start");
    // Each toggle, then a move of the pointer, must show the whole picture at the size the
    // window now has: the desktop's after the first toggle of a key, its own after the second.
    struct Size {
        int width;
        int height;
        const char* times;
    };
    const Size sizes[] = {{desktop_width, desktop_height, " once"},
                          {window_width, window_height, " twice"}};
    int keys = 0;
    for (const std::string toggle : {"F11", "alt+Return"}) {
        for (const Size& size : sizes) {
            game.press({toggle});
            expect_whole(game, reference.before_key(keys + 1), size.width, size.height,
                         toggle + size.times);
            game.press({keys % 2 == 0 ? "Down" : "Up"});
            ++keys;
            expect_whole(game, reference.before_key(keys + 1), size.width, size.height,
                         toggle + size.times + ", then a move of the pointer");
        }
    }
}

}  // namespace
}  // namespace kubra::test
