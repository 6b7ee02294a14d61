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
    // "Quit" is the fourth line, three down from "Play game"; then the quit screen waits
    // for any key.
    const ReferenceRun reference("1 down down down enter\n2 space\n",
                                 10 * script::micros_per_second);
    DesktopGame game;
    ASSERT_TRUE(wait_for_picture(game, {reference.before_key(1)}).shown) << "the title menu";
    game.press({"Down", "Down", "Down", "Return"});
    const Seen quit_screen = wait_for_picture(game, {reference.before_key(5)});
    ASSERT_TRUE(quit_screen.shown) << "the quit screen: " << quit_screen.report;
    game.press({"space"});
    expect_ended_with_status_0(game);
}

TEST(Exit, WhenTheWindowIsClosedAtTheTitleMenu) {
    const ReferenceRun reference("", 5 * script::micros_per_second);
    DesktopGame game;
    ASSERT_TRUE(wait_for_picture(game, {reference.before_key(1)}).shown) << "the title menu";
    game.request_close();
    expect_ended_with_status_0(game);
}

TEST(Exit, WhenTheWindowIsClosedInLevelOne) {
    const ReferenceRun reference(level_one_keys, level_one_until);
    DesktopGame game;
    ASSERT_NO_FATAL_FAILURE(drive_into_level_one(game, reference));
    game.request_close();
    expect_ended_with_status_0(game);
}

}  // namespace
}  // namespace kubra::test
