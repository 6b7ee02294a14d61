// window_route.cpp -- waiting for the window to show a picture of the headless run
#include "window_route.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <stdexcept>
#include <utility>

#include "support/pages.h"

namespace kubra::test {
namespace {

using Clock = std::chrono::steady_clock;

// The key as xdotool names it, from its name in a key script.
std::string xdotool_name(const std::string& name) {
    static const std::pair<const char*, const char*> names[] = {
        {"enter", "Return"}, {"space", "space"}, {"esc", "Escape"},  {"up", "Up"},
        {"down", "Down"},    {"left", "Left"},   {"right", "Right"},
    };
    for (const auto& [script, xdotool] : names) {
        if (name == script) {
            return xdotool;
        }
    }
    // A letter or digit names its own key, so "8" passes through unchanged.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])) != 0) {
        return name;
    }
    // The WindowRoute constructor calls this for each key, so an unknown name stops the test
    // before anything is typed.
    throw std::invalid_argument("no xdotool name for the key \"" + name + "\"");
}

int differing_pixels(const platform::Page& a, const platform::Page& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        differing += a[i] != b[i] ? 1 : 0;
    }
    return differing;
}

// Needs at least one picture, since nearest is dereferenced. The strict comparison keeps the first
// of equals: with 40, 12 and 12 differing pixels, the second picture is reported.
std::string nearest_difference(const platform::Page& page,
                               const std::vector<platform::Page>& pictures) {
    const platform::Page* nearest = nullptr;
    int fewest = std::numeric_limits<int>::max();
    for (const platform::Page& picture : pictures) {
        if (const int differing = differing_pixels(page, picture); differing < fewest) {
            fewest = differing;
            nearest = &picture;
        }
    }
    const auto blurred = std::count(page.begin(), page.end(), not_a_colour);
    return "of " + std::to_string(pictures.size()) +
           " pictures the nearest: " + page_diff(page, *nearest) + " (" + std::to_string(blurred) +
           " pixels in none of the sixteen colours, shown as " + std::to_string(not_a_colour) + ")";
}

}  // namespace

// Captures at least once, even with a limit of zero, because the deadline is checked after each
// capture. The last capture can therefore end past the limit. The costly comparison for the report
// is made once, after the wait has failed.
Seen wait_for_picture(DesktopGame& game, const std::vector<platform::Page>& pictures,
                      milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    Seen seen;
    do {
        seen.capture = game.capture();
        seen.page = page_in_window(seen.capture);
        seen.shown = std::find(pictures.begin(), pictures.end(), seen.page) != pictures.end();
    } while (!seen.shown && Clock::now() < deadline);
    if (!seen.shown) {
        seen.report = std::to_string(seen.capture.width) + "x" +
                      std::to_string(seen.capture.height) + " window, " +
                      nearest_difference(seen.page, pictures);
    }
    return seen;
}

WindowRoute::WindowRoute(const std::string& name) : WindowRoute(game_run(name)) {}

// Keys with the same time form one line: times 0, 0 and 500 give a line of two keys and a line of
// one.
WindowRoute::WindowRoute(const GameRun& run) : reference_(run) {
    const std::vector<script::ScriptedKey> keys = script::parse_key_script(keys_of(run)).keys;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The first key has no predecessor to compare with, and it must open a line before back()
        // is used.
        if (i == 0 || keys[i].time() != keys[i - 1].time()) {
            lines_.emplace_back();
        }
        lines_.back().push_back(xdotool_name(keys[i].name()));
    }
}

// Counts the keys of the first `line` lines, so 0 gives 0. With lines of 1, 2 and 1 keys,
// keys_through(2) is 3. `line` must not exceed lines().
int WindowRoute::keys_through(std::size_t line) const {
    int keys = 0;
    for (std::size_t i = 0; i < line; ++i) {
        keys += static_cast<int>(lines_[i].size());
    }
    return keys;
}

void WindowRoute::type_lines(DesktopGame& game, std::size_t first, std::size_t last,
                             milliseconds limit) const {
    for (std::size_t line = first; line <= last; ++line) {
        const Seen seen =
            wait_for_picture(game, {reference_.before_key(keys_through(line - 1) + 1)}, limit);
        // A fatal assertion returns from this function only, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(seen.shown) << "the picture before line " << line << ": " << seen.report;
        press_line(game, line);
    }
}

void WindowRoute::press_line(DesktopGame& game, std::size_t line) const {
    game.press(lines_[line - 1]);
}

void drive_into_level_one(DesktopGame& game, const WindowRoute& route) {
    ASSERT_NO_FATAL_FAILURE(route.type_lines(game, 1, route.lines()));
    // type_lines checks the picture before each line, so the effect of the last line needs a wait
    // of its own.
    const Seen moved =
        wait_for_picture(game, route.reference().after_key(route.keys_through(route.lines())));
    ASSERT_TRUE(moved.shown) << "level one after one move down: " << moved.report;
}

void play_recording_route(DesktopGame& game, const WindowRoute& route) {
    // Line 4 is Continue in the lives menu, typed with line 5's Esc; the lines typed during
    // play (3 and 5) go at once after the line before them.
    constexpr std::size_t continue_line = 4;
    ASSERT_NO_FATAL_FAILURE(route.type_lines(game, 1, 2));
    route.press_line(game, 3);
    // The enemy takes its time to come down the column.
    ASSERT_NO_FATAL_FAILURE(
        route.type_lines(game, continue_line, continue_line, milliseconds(20000)));
    route.press_line(game, continue_line + 1);
    ASSERT_NO_FATAL_FAILURE(route.type_lines(game, continue_line + 2, route.lines()));
}

}  // namespace kubra::test
