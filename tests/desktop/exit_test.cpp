// exit_test.cpp -- the desktop game ends with status 0 after Quit, and when its window is closed
#include <gtest/gtest.h>

#include "desktop_game.h"
#include "reference_run.h"
#include "window_route.h"

namespace kubra::test {
namespace {

constexpr milliseconds exit_limit{5000};

void expect_ended_with_status_0(DesktopGame& game) {
    const std::optional<int> status = game.wait_for_end(exit_limit);
    ASSERT_TRUE(status.has_value()) << "the game still runs after " << exit_limit.count() << " ms";
    EXPECT_EQ(describe_status(*status), "exit status 0");
}

TEST(Exit, AfterQuitAndAKey) {
    const WindowRoute route("window-quit");
    DesktopGame game;
    ASSERT_NO_FATAL_FAILURE(route.type_lines(game, 1, route.lines()));
    expect_ended_with_status_0(game);
}

TEST(Exit, WhenTheWindowIsClosedAtTheTitleMenu) {
    const WindowRoute route("title-menu");
    DesktopGame game;
    ASSERT_TRUE(wait_for_picture(game, {route.reference().before_key(1)}).shown)
        << "the title menu";
    game.request_close();
    expect_ended_with_status_0(game);
}

TEST(Exit, WhenTheWindowIsClosedInLevelOne) {
    const WindowRoute route("window-into-level-one");
    DesktopGame game;
    ASSERT_NO_FATAL_FAILURE(drive_into_level_one(game, route));
    game.request_close();
    expect_ended_with_status_0(game);
}

// The close comes as soon as the window shows the diamond taken, well within its tone of
// 0.28 s: the audio device is open and sounding when the game goes.
TEST(Exit, WhenTheWindowIsClosedWhileTheDiamondsToneSounds) {
    const WindowRoute route("window-diamond");
    DesktopGame game;
    ASSERT_NO_FATAL_FAILURE(route.type_lines(game, 1, 2));
    const Seen taken = wait_for_picture(game, route.reference().after_key(route.keys_through(2)));
    ASSERT_TRUE(taken.shown) << "the diamond taken: " << taken.report;
    game.request_close();
    expect_ended_with_status_0(game);
}

}  // namespace
}  // namespace kubra::test
