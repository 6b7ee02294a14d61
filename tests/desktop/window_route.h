// window_route.h -- keys typed into the window, and the pictures the window must show for them
#pragma once

#include <string>
#include <string_view>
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
};

// Captures the window until its picture equals one of the pictures, for at most `limit`.
// A capture can catch the window between two pictures, so one that matches none is taken
// again.
Seen wait_for_picture(DesktopGame& game, const std::vector<platform::Page>& pictures,
                      milliseconds limit = milliseconds(5000));

// From the title menu into level one: "Play game", the key that ends the briefing, and
// one move down, which takes the player to a cell no enemy ever walks. In the script the
// move is made at the level's start, so the headless run presents the player moved with
// the enemies at every step they reach.
inline constexpr std::string_view level_one_keys = "1 enter\n2 space down\n";
inline constexpr int level_one_key_count = 3;
inline constexpr platform::Micros level_one_until = 17 * script::micros_per_second;

// Types the route, checking the window's picture on the way: the title menu, the briefing,
// and level one after the move. Fails the test where the window shows another picture.
void drive_into_level_one(DesktopGame& game, const ReferenceRun& reference);

}  // namespace kubra::test
