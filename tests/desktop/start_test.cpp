// start_test.cpp -- the desktop game without a screen to open its window on, and without sound
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "desktop_game.h"
#include "reference_run.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/scratch_dir.h"
#include "window_route.h"

namespace kubra::test {
namespace {

// A display number no X server listens on.
std::string unused_display() {
    for (int n = 90;; ++n) {
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
            return ":" + std::to_string(n);
        }
    }
}

struct NoScreen {
    const char* name;
    std::vector<std::string> settings;  // for env: -u NAME, or NAME=VALUE
    const char* reason;
};

TEST(Start, WithoutAScreenSaysSoInOneLineAndEndsWithStatus1) {
    const std::string display = unused_display();
    const std::vector<NoScreen> cases{
        {"no DISPLAY", {"-u", "DISPLAY"}, "no display (DISPLAY is not set)"},
        {"no X server", {"DISPLAY=" + display}, ""},
    };
    for (const NoScreen& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchDir dir;
        const std::string path = (dir / "said.txt").string();
        std::vector<std::string> command{"env", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER"};
        command.insert(command.end(), c.settings.begin(), c.settings.end());
        command.push_back(KUBRA_DESKTOP_BIN);
        Child game(command, {{"SDL_AUDIODRIVER", "dummy"}}, -1, path);
        const std::optional<int> status = game.wait_for_end(milliseconds(5000));
        ASSERT_TRUE(status.has_value()) << "the game still runs, with no window";
        EXPECT_EQ(describe_status(*status), "exit status 1");
        const std::string expected =
            std::string("kubra: cannot open a window: ") +
            (*c.reason != '\0' ? c.reason : "no X server answers on display " + display) + "\n";
        EXPECT_EQ(file_text(path), expected);
    }
}

TEST(Start, OnAnInvisibleDriverOnlyWhenSdlVideodriverNamesIt) {
    for (const char* driver : {"offscreen", "dummy"}) {
        SCOPED_TRACE(driver);
        Child game({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", KUBRA_DESKTOP_BIN},
                   {{"SDL_VIDEODRIVER", driver}, {"SDL_AUDIODRIVER", "dummy"}});
        EXPECT_FALSE(game.wait_for_end(milliseconds(1500)).has_value())
            << "the game ended at once on the driver it was told to use";
    }
}

// Started as a desktop launcher starts it, with no sound device, and quit from the menu: the
// quit once ended with an X error now and then, so it is tried several times. The game's one
// line about the missing sound device is all it may say.
TEST(Start, QuitsWithStatus0AndNoXErrorWithoutATerminalOrASoundDevice) {
    const WindowRoute route("window-quit");
    for (int run = 1; run <= 8; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const ScratchDir dir;
        const std::string path = (dir / "said.txt").string();
        {
            GameStart start;
            start.environment = {{"SDL_AUDIODRIVER", "nonexistent"}};
            start.detached = true;
            start.output_path = path;
            DesktopGame game(start);
            ASSERT_NO_FATAL_FAILURE(route.type_lines(game, 1, route.lines()));
            const std::optional<int> status = game.wait_for_end(milliseconds(5000));
            ASSERT_TRUE(status.has_value()) << "the game still runs";
            EXPECT_EQ(describe_status(*status), "exit status 0");
        }
        const std::string said = file_text(path);
        EXPECT_TRUE(says_only_no_sound_device(said)) << said;
    }
}

}  // namespace
}  // namespace kubra::test
