// desktop_game.h -- the desktop game in its window, on an X server of the test's own
//
// The server has no window manager unless the test asks for one, so the game's window is the
// only one and keeps the keyboard focus: the game pauses when it loses it, which these tests
// must not see.
#pragma once

#include <signal.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/picture/scaling.h"
#include "support/child_process.h"
#include "support/scratch_dir.h"
#include "window_frame.h"
#include "window_picture.h"

namespace kubra::test {

// The screen of the tests' X server, and the game's first window on it: three times the 4:3
// frame of the page.
constexpr int desktop_width = 1280;
constexpr int desktop_height = 1024;
constexpr int window_width = 960;
constexpr int window_height = 720;

// How the game is started. Most tests are not about sound and must not depend on a sound
// device, so the game gets SDL's dummy audio driver unless `environment` names another
// (SDL_AUDIODRIVER and the driver's settings).
struct GameStart {
    // No sound, and a folder with no kubra/settings: the player's own settings reach no test.
    Environment environment{{"SDL_AUDIODRIVER", "dummy"},
                            {"XDG_CONFIG_HOME", KUBRA_SOURCE_DIR "/tests/desktop"}};
    std::vector<std::string> arguments;
    std::string program = KUBRA_DESKTOP_BIN;
    bool detached = false;        // see Child
    std::string output_path;      // takes the game's stdout and stderr, if not empty
    int pass_fd = -1;             // given to the game as its descriptor 3, if not -1
    bool window_manager = false;  // openbox frames the windows, started before the game
    std::string scale;            // given to the game as --scale WORD, if not empty
    // The X server's bits a pixel: at 16 the window's pixels have no 8-bit channels, and the
    // game shows its picture through SDL's window surface instead of putting it itself.
    int depth = 24;
};

class DesktopGame {
  public:
    // Starts Xvfb on a free display and the game on it; returns once the game's window is
    // shown and has the keyboard focus. Throws std::runtime_error saying what is missing
    // or what failed.
    explicit DesktopGame(const GameStart& start = {});

    // Types the keys, named as xdotool names them ("Return", "space", "Down"), in order.
    void press(const std::vector<std::string>& keys);

    // The window's contents as they are now.
    WindowCapture capture();

    // The 32-bit items of a property of the game's window (see cardinal_property).
    std::vector<unsigned long> window_property(const std::string& name);

    // Where the window stands on the screen, in its window manager's frame (see frame_place).
    FramePlace frame();

    // Gives the window a new size, as a user dragging its corner would.
    void resize(int width, int height);

    // Asks the game to close its window, as a window manager does when the user clicks
    // the close button: the WM_DELETE_WINDOW message of the window's WM_PROTOCOLS.
    void request_close();

    // Sends the game the signal, as kill(1) does.
    void signal(int number) { kill(game_->pid(), number); }

    // The game's wait status once it has ended within the limit; empty while it runs.
    std::optional<int> wait_for_end(milliseconds limit) { return game_->wait_for_end(limit); }

  private:
    Finished xdotool(const std::vector<std::string>& arguments,
                     milliseconds limit = milliseconds(5000));

    picture::ScaleMode scale_ = picture::ScaleMode::sharp;  // what the captures are read by
    std::string display_;                                   // ":3"
    std::string window_;                                    // the window's id, as xdotool prints it
    // Declared in this order so that the game goes before its window manager and X server.
    std::unique_ptr<Child> server_;
    std::unique_ptr<ScratchDir> window_manager_home_;  // its log, which it always writes
    std::unique_ptr<Child> window_manager_;
    std::unique_ptr<Child> game_;
};

// True when the game's output is its one line on a missing sound device and nothing else.
bool says_only_no_sound_device(const std::string& output);

}  // namespace kubra::test
