// recording_test.cpp -- a game recorded in the window replays exactly in kubra-headless and back
// in the window
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "desktop_game.h"
#include "page_log.h"
#include "reference_run.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/scratch_dir.h"
#include "window_route.h"

namespace kubra::test {
namespace {

// Each picture the window showed is one of the pages, in the order they were presented: the
// window skips pages presented faster than the display refreshes, never shows one out of turn.
bool shown_in_order(const std::vector<std::string>& window, const std::vector<std::string>& pages) {
    std::size_t next = 0;
    for (const std::string& digest : window) {
        while (next < pages.size() && !pages[next].ends_with(" " + digest)) {
            ++next;
        }
        if (next == pages.size()) {
            return false;
        }
    }
    return !window.empty();
}

Pictures run_in_window(const std::vector<std::string>& arguments, const std::string& log,
                       const std::function<void(DesktopGame&)>& play) {
    GameStart start;
    start.program = KUBRA_PICTURE_LOG_BIN;
    start.arguments = arguments;
    start.environment.emplace_back("KUBRA_PICTURE_LOG", log);
    {
        DesktopGame game(start);
        play(game);
        const std::optional<int> status = game.wait_for_end(milliseconds(10000));
        EXPECT_TRUE(status.has_value()) << "the game did not end";
        if (status) {
            EXPECT_EQ(describe_status(*status), "exit status 0");
        }
    }
    return read_picture_log(log);
}

TEST(Recording, ReplaysPageForPageInTheHeadlessRunnerAndInTheWindow) {
    const WindowRoute route("window-recording");
    const ScratchDir dir;
    const std::string recording = (dir / "recording").string();
    const std::string recorded_log = (dir / "recorded_pictures").string();
    const Pictures recorded =
        run_in_window({"--record", recording}, recorded_log,
                      [&route](DesktopGame& game) { play_recording_route(game, route); });
    ASSERT_FALSE(HasFatalFailure());

    const std::string trace = (dir / "replay_trace").string();
    const Finished replayed = run_to_end(
        {KUBRA_HEADLESS_BIN, "--keys", recording, "--trace", trace}, {}, milliseconds(30000));
    ASSERT_EQ(describe_status(replayed.wait_status), "exit status 0")
        << "kubra-headless did not replay the recording to its end:\n"
        << file_text(recording);
    const std::vector<std::string> headless_pages = trace_pages(trace);
    ASSERT_FALSE(headless_pages.empty()) << "no page in the trace";
    EXPECT_EQ(recorded.pages, headless_pages) << file_text(recording);
    EXPECT_TRUE(shown_in_order(recorded.window, headless_pages));

    // Played back in the window, with no key typed, it presents the same pages again.
    const std::string replayed_log = (dir / "replayed_pictures").string();
    const Pictures replay =
        run_in_window({"--replay", recording}, replayed_log, [](DesktopGame&) {});
    EXPECT_EQ(replay.pages, headless_pages);
    EXPECT_TRUE(shown_in_order(replay.window, headless_pages));
}

// The file a recording replaces stays as it was while the game plays, and the recording takes
// its place whole however the game ends: a close of the window, or SIGINT or SIGTERM, which
// end the game as a close does. The game's own end is the test above.
TEST(Recording, IsWholeUnderItsNameOnlyOnceTheWindowCloses) {
    const ReferenceRun reference("1 enter\n", 3 * script::micros_per_second);
    const std::vector<std::pair<std::string, std::function<void(DesktopGame&)>>> endings{
        {"closed", [](DesktopGame& game) { game.request_close(); }},
        {"SIGINT", [](DesktopGame& game) { game.signal(SIGINT); }},
        {"SIGTERM", [](DesktopGame& game) { game.signal(SIGTERM); }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        const ScratchDir dir;
        const std::string recording = (dir / "old.keys").string();
        std::ofstream(recording) << "1 enter\n";
        GameStart start;
        start.arguments = {"--record", recording};
        DesktopGame game(start);
        game.press({"Return"});
        ASSERT_TRUE(wait_for_picture(game, reference.after_key(1)).shown) << "the briefing";
        EXPECT_EQ(file_text(recording), "1 enter\n");
        end(game);
        const std::optional<int> status = game.wait_for_end(milliseconds(5000));
        ASSERT_TRUE(status.has_value()) << "the game still runs";
        EXPECT_EQ(describe_status(*status), "exit status 0");
        // The briefing's check, the last picture's, and the end: cut by the window's close,
        // and verified to it.
        const std::vector<std::string> lines = lines_of(file_text(recording));
        ASSERT_EQ(lines.size(), 7u) << file_text(recording);
        EXPECT_TRUE(lines[0].starts_with("# kubra --record")) << lines[0];
        EXPECT_EQ(lines[1], "made by kubra " KUBRA_VERSION " (desktop)");
        EXPECT_TRUE(lines[2].starts_with("clock ")) << lines[2];
        EXPECT_TRUE(lines[3].ends_with(" enter")) << lines[3];
        EXPECT_TRUE(lines[4].starts_with("check ")) << lines[4];
        EXPECT_TRUE(lines[5].starts_with("check ")) << lines[5];
        EXPECT_TRUE(lines[6].starts_with("end ") && lines[6].ends_with(" closed")) << lines[6];
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
        const Finished verified =
            run_to_end({KUBRA_HEADLESS_BIN, "--verify", recording}, {}, milliseconds(30000));
        EXPECT_EQ(describe_status(verified.wait_status), "exit status 0") << verified.out;
        EXPECT_TRUE(verified.out.starts_with("verified: ")) << verified.out;
    }
}

// Keys of one's own are written down as the keys the game took, so the recording replays
// anywhere, with any settings or none.
TEST(Recording, HoldsTheGamesKeysForKeysOfOnesOwn) {
    const ReferenceRun reference("1 enter\n2 space\n", 4 * script::micros_per_second);
    const ScratchDir dir;
    std::filesystem::create_directories(dir / "kubra");
    std::ofstream(dir / "kubra/settings") << "key E = enter\nkey X = space\n";
    const std::string recording = (dir / "recording").string();
    GameStart start;
    start.arguments = {"--record", recording};
    start.environment = {{"SDL_AUDIODRIVER", "dummy"}, {"XDG_CONFIG_HOME", dir.path().string()}};
    {
        DesktopGame game(start);
        game.press({"e"});
        ASSERT_TRUE(wait_for_picture(game, reference.after_key(1)).shown) << "the briefing";
        game.press({"x"});
        ASSERT_TRUE(wait_for_picture(game, reference.after_key(2)).shown) << "level one";
        game.request_close();
        ASSERT_TRUE(game.wait_for_end(milliseconds(5000)).has_value()) << "the game still runs";
    }
    std::vector<std::string> keys;
    for (const std::string& line : lines_of(file_text(recording))) {
        if (!line.empty() && line[0] >= '0' && line[0] <= '9') {
            keys.push_back(line.substr(line.find(' ') + 1));
        }
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"enter", "space"})) << file_text(recording);
    const Finished verified =
        run_to_end({KUBRA_HEADLESS_BIN, "--verify", recording}, {}, milliseconds(30000));
    EXPECT_EQ(describe_status(verified.wait_status), "exit status 0") << verified.out;
}

// In a replay the keyboard does not play: a key stays out of the game, Space pauses the replay
// and lets it go on, and Esc closes it.
TEST(Recording, AReplayTakesNoKeysFromTheKeyboardPausesOnSpaceAndClosesOnEsc) {
    const ScratchDir dir;
    const std::string script = (dir / "replay_script").string();
    std::ofstream(script) << "clock 43200\n1 enter\n4 space\n";
    const ReferenceRun reference("1 enter\n4 space\n", 8 * script::micros_per_second);
    GameStart start;
    start.arguments = {"--replay", script};
    DesktopGame game(start);
    ASSERT_TRUE(wait_for_picture(game, {reference.before_key(2)}).shown) << "the briefing";
    game.press({"Return"});
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_TRUE(wait_for_picture(game, {reference.before_key(2)}, milliseconds(0)).shown)
        << "the briefing went on for a key typed in the replay";

    // Paused past the time of the script's Space, the replay stays at the briefing.
    game.press({"space"});
    std::this_thread::sleep_for(milliseconds(3500));
    EXPECT_FALSE(wait_for_picture(game, reference.after_key(2), milliseconds(0)).shown)
        << "the replay went on while paused";
    game.press({"space"});
    EXPECT_TRUE(wait_for_picture(game, reference.after_key(2)).shown)
        << "level one, once the replay goes on";

    game.press({"Escape"});
    const std::optional<int> status = game.wait_for_end(milliseconds(5000));
    ASSERT_TRUE(status.has_value()) << "Esc did not close the replay";
    EXPECT_EQ(describe_status(*status), "exit status 0");
}

// A recording made by playing in the browser page replays verified in the window, and the window
// says so before it closes; Right three times plays it at x8, which changes nothing of it.
TEST(Recording, MadeInThePageReplaysVerifiedInTheWindowAtItsSpeed) {
    const std::string recording =
        std::string(KUBRA_SOURCE_DIR) + "/tests/recordings/page-give-up.keys";
    const ScratchDir dir;
    GameStart start;
    start.arguments = {"--replay", recording};
    start.output_path = (dir / "output").string();
    {
        DesktopGame game(start);
        game.press({"Right", "Right", "Right"});
        const std::optional<int> status = game.wait_for_end(milliseconds(10000));
        ASSERT_TRUE(status.has_value()) << "the replay did not end";
        EXPECT_EQ(describe_status(*status), "exit status 0");
    }
    const Finished verified =
        run_to_end({KUBRA_HEADLESS_BIN, "--verify", recording}, {}, milliseconds(30000));
    EXPECT_EQ(file_text(start.output_path), "kubra: " + verified.out);
    EXPECT_TRUE(verified.out.starts_with("verified: made by kubra " KUBRA_VERSION " (browser)"))
        << verified.out;
}

}  // namespace
}  // namespace kubra::test
