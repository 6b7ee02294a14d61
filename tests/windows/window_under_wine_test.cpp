// window_under_wine_test.cpp -- kubra.exe under Wine, on an X server of the test's own: its
// window, a route played in it, and a recording that replays natively
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop_game.h"
#include "platform/headless/pictures.h"
#include "platform/headless/png.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/scratch_dir.h"
#include "window_route.h"
#include "wine.h"

namespace kubra::test {
namespace {

GameStart under_wine_start(const std::vector<std::string>& arguments = {}) {
    const std::vector<std::string> command = under_wine("kubra.exe", arguments);
    GameStart start;
    start.program = command.front();
    start.arguments.assign(command.begin() + 1, command.end());
    return start;
}

// The whole window, bars and all, against the headless runner's picture at the window's size.
TEST(WineWindow, ShowsTheTitleAsTheHeadlessPictureAtItsSize) {
    const WindowRoute route("window-into-level-one");
    DesktopGame game(under_wine_start());
    const Seen title =
        wait_for_picture(game, {route.reference().before_key(1)}, milliseconds(10000));
    ASSERT_TRUE(title.shown) << "the title menu: " << title.report;
    const headless::Image headless = headless::picture_of(
        route.reference().before_key(1), {title.capture.width, title.capture.height});
    EXPECT_EQ(title.capture.width, 960);
    EXPECT_TRUE(title.capture.rgb == headless.pixels)
        << title.capture.width << "x" << title.capture.height << " window";
}

TEST(WineWindow, PlaysTheRouteIntoLevelOne) {
    const WindowRoute route("window-into-level-one");
    DesktopGame game(under_wine_start());
    ASSERT_NO_FATAL_FAILURE(drive_into_level_one(game, route));
}

// The recording's file is named as Windows names files, by a drive and with backslashes:
// Wine's Z: is the root.
TEST(WineWindow, RecordsAGameThatTheNativeRunnerReplaysToTheSameEnd) {
    const WindowRoute route("window-recording");
    const ScratchDir dir;
    const std::string recording = (dir / "recording.keys").string();
    std::string windows_name = "Z:" + recording;
    std::replace(windows_name.begin(), windows_name.end(), '/', '\\');
    {
        DesktopGame game(under_wine_start({"--record", windows_name}));
        ASSERT_NO_FATAL_FAILURE(play_recording_route(game, route));
        const std::optional<int> status = game.wait_for_end(milliseconds(10000));
        ASSERT_TRUE(status.has_value()) << "the game did not end";
        EXPECT_EQ(describe_status(*status), "exit status 0");
    }
    const std::string end = (dir / "end.png").string();
    const Finished replayed = run_to_end(
        {KUBRA_HEADLESS_BIN, "--keys", recording, "--shot", "600:" + end}, {}, milliseconds(30000));
    ASSERT_EQ(describe_status(replayed.wait_status), "exit status 0")
        << "kubra-headless did not replay the recording to the game's end:\n"
        << file_text(recording);
    // The quit screen, whose key ends the game.
    const std::vector<std::uint8_t> want =
        headless::encode_png(route.reference().before_key(route.keys_through(route.lines())));
    EXPECT_EQ(file_text(end), std::string(want.begin(), want.end()))
        << "the replay ended on another picture than the route";
}

}  // namespace
}  // namespace kubra::test
