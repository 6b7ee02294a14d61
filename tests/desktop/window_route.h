// window_route.h -- keys typed into the window, and the pictures the window must show for them
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "desktop_game.h"
#include "platform/machine.h"
#include "reference_run.h"

namespace kubra::test {

// What the window showed while the test waited for a picture.
struct Seen {
    bool shown = false;
    std::string report;     // when not shown: how the last capture differs from the nearest picture
    WindowCapture capture;  // the last capture
    platform::Page page{};  // the page read back out of it
};

// Captures the window until its picture equals one of the pictures, for at most `limit`.
// A capture can catch the window between two pictures, so one that matches none is taken
// again.
Seen wait_for_picture(DesktopGame& game, const std::vector<platform::Page>& pictures,
                      milliseconds limit = milliseconds(5000));

// A whole game of tests/game/scripts typed into the window: the script's lines as xdotool
// names their keys, and the headless run of the same script to hold the window against.
class WindowRoute {
  public:
    explicit WindowRoute(const std::string& name);

    const ReferenceRun& reference() const { return reference_; }
    std::size_t lines() const { return lines_.size(); }
    // The keys of lines 1 to `line`.
    int keys_through(std::size_t line) const;

    // For each line from `first` to `last` (counting from 1): waits for the window to show
    // the picture before the line's first key, for at most `limit`, then types the line.
    // Fails the test where the window shows another picture.
    void type_lines(DesktopGame& game, std::size_t first, std::size_t last,
                    milliseconds limit = milliseconds(5000)) const;

    // Types the line at once: for a line typed during play, where what the window shows
    // depends on the time.
    void press_line(DesktopGame& game, std::size_t line) const;

  private:
    explicit WindowRoute(const GameRun& run);

    ReferenceRun reference_;
    std::vector<std::vector<std::string>> lines_;
};

// Types window-into-level-one, whose last key is a move down, and waits for level one to
// show the player moved.
void drive_into_level_one(DesktopGame& game, const WindowRoute& route);

// Types window-recording to the game's end: into level one, a death, Continue in the lives
// menu, then out through the title menu and the quit screen.
void play_recording_route(DesktopGame& game, const WindowRoute& route);

}  // namespace kubra::test
