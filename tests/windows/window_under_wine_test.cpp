// window_under_wine_test.cpp -- kubra.exe under Wine: on an X server of the test's own its
// window, a route played in it and a recording that replays natively; with no display its
// messages and the recording it could not make
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

namespace fs = std::filesystem;

GameStart under_wine_start(const std::vector<std::string>& arguments = {}) {
    const std::vector<std::string> command = game_under_wine(arguments);
    GameStart start;
    start.program = command.front();
    start.arguments.assign(command.begin() + 1, command.end());
    return start;
}

// kubra.exe under Wine: each test's Wine starts its desktop anew, on the test's own display.
class WineGame : public testing::Test {
  protected:
    void SetUp() override { fresh_game_prefix(); }
};

const Environment no_display{{"DISPLAY", ""}};
constexpr milliseconds limit{30000};

// The whole window, bars and all, against the headless runner's picture at the window's size.
TEST_F(WineGame, ShowsTheTitleAsTheHeadlessPictureAtItsSize) {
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

// In the other modes as well: kubra.exe shows its picture through SDL's window surface, drawn
// by the same rule.
class WineGameByScale : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { fresh_game_prefix(); }
};

TEST_P(WineGameByScale, ShowsTheTitleAsTheHeadlessPictureOfTheModeAtItsSize) {
    const WindowRoute route("window-into-level-one");
    GameStart start = under_wine_start();
    start.scale = GetParam();
    DesktopGame game(start);
    const Seen title =
        wait_for_picture(game, {route.reference().before_key(1)}, milliseconds(10000));
    ASSERT_TRUE(title.shown) << "the title menu: " << title.report;
    EXPECT_EQ(pixels_unlike_headless(title.capture, title.page), 0)
        << title.capture.width << "x" << title.capture.height << " window";
}

INSTANTIATE_TEST_SUITE_P(Modes, WineGameByScale, testing::Values("integer", "square"));

TEST_F(WineGame, PlaysTheRouteIntoLevelOne) {
    const WindowRoute route("window-into-level-one");
    DesktopGame game(under_wine_start());
    ASSERT_NO_FATAL_FAILURE(drive_into_level_one(game, route));
}

// The recording's file is named as Windows names files, by a drive and with backslashes:
// Wine's Z: is the root.
TEST_F(WineGame, RecordsAGameThatTheNativeRunnerReplaysToTheSameEnd) {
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

// kubra.exe is of the graphical subsystem, and what it prints still reaches whoever started it.
TEST_F(WineGame, PrintsItsHelpAndVersionAndRefusesABadArgument) {
    const Finished help = run_to_end(game_under_wine({"--help"}), no_display, limit);
    EXPECT_EQ(describe_status(help.wait_status), "exit status 0");
    EXPECT_TRUE(help.out.starts_with("usage: kubra [--record FILE")) << help.out;
    const Finished version = run_to_end(game_under_wine({"--version"}), no_display, limit);
    // Its standard output is text, whose lines Windows ends with CR LF.
    EXPECT_EQ(version.out, "kubra " KUBRA_VERSION "\r\n");
    const Finished bad = run_to_end(game_under_wine({"--bad"}), no_display, limit);
    EXPECT_EQ(describe_status(bad.wait_status), "exit status 2");
}

// With no display the window cannot open, and the program ends through std::exit with the
// recording's temporary still open: Windows removes no file open without leave to, so the
// temporary is opened with it.
TEST_F(WineGame, WithoutADisplayLeavesTheRecordingAsItWasAndNoTemporary) {
    const ScratchDir dir;
    const fs::path recording = dir / "recording.keys";
    std::ofstream(recording) << "1 enter\n";
    const Finished run =
        run_to_end(game_under_wine({"--record", recording.string()}), no_display, limit);
    EXPECT_EQ(describe_status(run.wait_status), "exit status 1");
    EXPECT_EQ(file_text(recording), "1 enter\n");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"recording.keys"});
}

}  // namespace
}  // namespace kubra::test
