// window_route.cpp -- waiting for the window to show a picture of the headless run
#include "window_route.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "support/pages.h"

namespace kubra::test {
namespace {

using Clock = std::chrono::steady_clock;

int differing_pixels(const platform::Page& a, const platform::Page& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        differing += a[i] != b[i] ? 1 : 0;
    }
    return differing;
}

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

Seen wait_for_picture(DesktopGame& game, const std::vector<platform::Page>& pictures,
                      milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    Seen seen;
    platform::Page page{};
    do {
        seen.capture = game.capture();
        page = page_in_window(seen.capture);
        seen.shown = std::find(pictures.begin(), pictures.end(), page) != pictures.end();
    } while (!seen.shown && Clock::now() < deadline);
    if (!seen.shown) {
        seen.report = std::to_string(seen.capture.width) + "x" +
                      std::to_string(seen.capture.height) + " window, " +
                      nearest_difference(page, pictures);
    }
    return seen;
}

void drive_into_level_one(DesktopGame& game, const ReferenceRun& reference) {
    const Seen title = wait_for_picture(game, {reference.before_key(1)});
    ASSERT_TRUE(title.shown) << "the title menu: " << title.report;
    game.press({"Return"});
    const Seen briefing = wait_for_picture(game, {reference.before_key(2)});
    ASSERT_TRUE(briefing.shown) << "the level-one briefing: " << briefing.report;
    game.press({"space", "Down"});
    const Seen moved = wait_for_picture(game, reference.after_key(level_one_key_count));
    ASSERT_TRUE(moved.shown) << "level one after one move down: " << moved.report;
}

}  // namespace kubra::test
