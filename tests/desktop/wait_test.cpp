// wait_test.cpp -- on X11 the desktop machine sleeps once for a wait, to its deadline, and a
// picture drawn costs it no sleep of its own
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "desktop_game.h"
#include "support/files.h"
#include "support/scratch_dir.h"

namespace kubra::test {
namespace {

// Lengths that are no whole number of milliseconds, a clock tick's among them: SDL's own wait
// counts whole milliseconds, and the machine once slept twice for them, the milliseconds and
// then the rest. Those with a + are waited after a new page, as after an enemy's step: SDL's
// window surface waited for the X server after each picture, another sleep.
const std::string lengths[] = {"54925", "12345", "1500", "54925+", "3700", "54925+", "1500+"};

// The wait probe with these arguments, what it prints going to `output`; told to go on once
// its window is up.
class Probe {
  public:
    Probe(std::vector<std::string> arguments, const std::filesystem::path& output) {
        int go[2];
        EXPECT_EQ(pipe2(go, O_CLOEXEC), 0);
        GameStart start;
        start.program = KUBRA_WAIT_PROBE_BIN;
        // No sound device: no audio device to open or close in the waits.
        start.environment = {{"SDL_AUDIODRIVER", "none"}};
        start.arguments = std::move(arguments);
        start.pass_fd = go[0];
        start.output_path = output;
        game_.emplace(start);
        close(go[0]);
        EXPECT_EQ(write(go[1], "\n", 1), 1);
        close(go[1]);
    }
    DesktopGame& game() { return *game_; }

  private:
    std::optional<DesktopGame> game_;
};

TEST(Wait, OnX11AWaitSleepsOnceAndEndsNoSoonerThanItsTimeAPictureDrawnOrNot) {
    const ScratchDir scratch("wait");
    const std::filesystem::path output = scratch.path() / "waits";
    Probe probe({std::begin(lengths), std::end(lengths)}, output);
    const std::optional<int> status = probe.game().wait_for_end(milliseconds(10000));
    ASSERT_TRUE(status.has_value()) << "the probe did not end";
    ASSERT_EQ(describe_status(*status), "exit status 0");

    std::istringstream out(file_text(output));
    std::string line;
    int waits = 0;
    while (std::getline(out, line)) {
        if (line.starts_with("kubra:")) {
            continue;  // the line on the missing sound device
        }
        std::istringstream fields(line);
        std::string length;
        long sleeps = -1;
        long early = -1;
        fields >> length >> sleeps >> early;
        EXPECT_EQ(length, lengths[waits]) << line;
        EXPECT_EQ(sleeps, 1) << "a wait of " << length << " us";
        EXPECT_EQ(early, 0) << "a wait of " << length << " us";
        ++waits;
    }
    EXPECT_EQ(waits, static_cast<int>(std::size(lengths))) << file_text(output);
}

// The key polls of a game that never waits still take the window's close, which SIGTERM
// sends: it ended such a game once its polls no longer asked SDL for events each time.
TEST(Wait, AGameThatOnlyPollsKeysStillEndsBySigterm) {
    const ScratchDir scratch("spin");
    const std::filesystem::path output = scratch.path() / "out";
    Probe probe({"spin"}, output);
    for (int i = 0; i < 1000 && file_text(output).find("spinning") == std::string::npos; ++i) {
        std::this_thread::sleep_for(milliseconds(10));
    }
    ASSERT_NE(file_text(output).find("spinning"), std::string::npos);
    probe.game().signal(SIGTERM);
    const std::optional<int> status = probe.game().wait_for_end(milliseconds(5000));
    ASSERT_TRUE(status.has_value()) << "the probe still polls";
    EXPECT_EQ(describe_status(*status), "exit status 0");
}

}  // namespace
}  // namespace kubra::test
