// full_screen_under_wm_test.cpp -- full screen and back under a window manager (openbox): the
// window comes back to the very place it left, however often
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "desktop_game.h"

namespace kubra::test {
namespace {

std::string text(const FramePlace& place) {
    return "frame " + std::to_string(place.width) + "x" + std::to_string(place.height) + " at " +
           std::to_string(place.x) + "," + std::to_string(place.y) + " around " +
           std::to_string(place.inner_width) + "x" + std::to_string(place.inner_height);
}

// The window's place once `done` holds of it: the window manager acts on the game's requests
// a moment later. The last place read if it never does.
FramePlace place_once(DesktopGame& game, const std::function<bool(const FramePlace&)>& done) {
    const auto deadline = std::chrono::steady_clock::now() + milliseconds(5000);
    FramePlace place = game.frame();
    while (!done(place) && std::chrono::steady_clock::now() < deadline) {
        place = game.frame();
    }
    return place;
}

TEST(FullScreenUnderWindowManager, TenRoundTripsBringTheFrameBackToItsPlace) {
    GameStart start;
    start.window_manager = true;
    DesktopGame game(start);
    const FramePlace before = place_once(game, [](const FramePlace& place) {
        return place.inner_width == window_width && place.inner_height == window_height &&
               place.height > place.inner_height;
    });
    ASSERT_GT(before.height, window_height) << "openbox gave the window no frame: " << text(before);

    for (int trip = 1; trip <= 10; ++trip) {
        const std::string key = trip <= 5 ? "F11" : "alt+Return";
        const std::string when = key + ", round trip " + std::to_string(trip);
        game.press({key});
        const FramePlace full = place_once(game, [](const FramePlace& place) {
            return place.inner_width == desktop_width && place.inner_height == desktop_height;
        });
        ASSERT_TRUE(full.inner_width == desktop_width && full.inner_height == desktop_height)
            << when << " gave no full screen: " << text(full);
        game.press({key});
        const FramePlace back =
            place_once(game, [&](const FramePlace& place) { return place == before; });
        ASSERT_EQ(text(back), text(before)) << when;
    }
}

}  // namespace
}  // namespace kubra::test
