// page_changes_test.cpp -- the parts of the page to draw again, from one page to the next
#include "platform/picture/page_changes.h"

#include <gtest/gtest.h>

#include <random>

namespace kubra::picture {
namespace {

using platform::Page;
using platform::screen_height;
using platform::screen_width;

// Rectangles are half-open: x + w and y + h lie just outside, so a 1 x 1 rectangle at (300, 150)
// holds that pixel alone. An empty list covers nothing, so a changed pixel with no rectangle at
// all fails the test too.
bool covered(const std::vector<Rect>& rects, int x, int y) {
    for (const Rect& r : rects) {
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) {
            return true;
        }
    }
    return false;
}

TEST(PageChanges, NoneBetweenEqualPages) {
    Page page{};
    // One pixel is not colour 0, so the empty answer has to come from comparing the two pages and
    // not from the page being blank.
    page[1234] = 9;
    EXPECT_TRUE(page_changes(page, page).empty());
}

TEST(PageChanges, CoverEveryChangedPixelWithinThePage) {
    std::mt19937 random(3);
    for (int round = 0; round < 50; ++round) {
        Page before{};
        Page after{};
        const int changed = 1 + static_cast<int>(random() % 40);
        for (int n = 0; n < changed; ++n) {
            // Colours run from 1 to 15 over a page of zeros, so each pixel hit differs from
            // before. A place hit twice is just given another non-zero colour, and at least one
            // change is left in each round.
            after[random() % after.size()] = static_cast<std::uint8_t>(1 + random() % 15);
        }
        const std::vector<Rect> rects = page_changes(before, after);
        for (const Rect& r : rects) {
            ASSERT_GE(r.x, 0);
            ASSERT_GE(r.y, 0);
            ASSERT_LE(r.x + r.w, screen_width);
            ASSERT_LE(r.y + r.h, screen_height);
        }
        for (int y = 0; y < screen_height; ++y) {
            for (int x = 0; x < screen_width; ++x) {
                if (before[static_cast<std::size_t>(y * screen_width + x)] !=
                    after[static_cast<std::size_t>(y * screen_width + x)]) {
                    // Coverage is asked for in one direction: a rectangle may take in unchanged
                    // pixels, but a change outside them all would stay stale on the screen.
                    ASSERT_TRUE(covered(rects, x, y)) << x << "," << y;
                }
            }
        }
    }
}

TEST(PageChanges, AMovedSpriteGivesOneRectangleJustAroundIt) {
    // An enemy one cell further on: its 11x11 sprite erased at one place and drawn at the
    // next, across a boundary of tile bands. The tiles around it span 32 x 32 pixels.
    Page before{};
    Page after{};
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 11; ++x) {
            before[static_cast<std::size_t>((60 + y) * screen_width + 108 + x)] = 1;
            after[static_cast<std::size_t>((70 + y) * screen_width + 108 + x)] = 1;
        }
    }
    const std::vector<Rect> rects = page_changes(before, after);
    // The sprite fills rows 60 to 70 before and 70 to 80 after, so row 70 is equal in both pages.
    // That unchanged row must not split the answer in two: the one rectangle runs from 60 to 80,
    // 21 rows.
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x, 108);
    EXPECT_EQ(rects[0].y, 60);
    EXPECT_EQ(rects[0].w, 11);
    EXPECT_EQ(rects[0].h, 21);
}

TEST(PageChanges, OnlyTheRowsGivenAreLookedAt) {
    Page before{};
    Page after{};
    after[static_cast<std::size_t>(3 * screen_width + 5)] = 2;
    after[static_cast<std::size_t>(150 * screen_width + 300)] = 4;
    platform::PageRows rows;
    // Both ends count, so this gives rows 148 to 152. The change in row 3 is real but outside them
    // and must go unreported, and the rectangle still shrinks to the one changed pixel instead of
    // filling the five rows.
    rows.add(148, 152);
    const std::vector<Rect> rects = page_changes(before, after, rows);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x, 300);
    EXPECT_EQ(rects[0].y, 150);
    EXPECT_EQ(rects[0].w, 1);
    EXPECT_EQ(rects[0].h, 1);
}

}  // namespace
}  // namespace kubra::picture
