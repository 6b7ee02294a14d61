// line_test.cpp -- the line rasteriser: its quarter rule, both directions, and the page edge
#include <gtest/gtest.h>

#include <algorithm>

#include "support/fake_machine.h"
#include "support/names.h"

namespace kubra::test {
namespace {

using test::PrintTo;

using Points = std::vector<std::pair<int, int>>;

// The two ends of a line and the pixels it must colour. The pixels may be listed in any order
// without duplicates, since the test sorts them before it compares.
struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
    Points pixels;
};

// The quarter is measured from the left end, whichever end is drawn first. In "example" the exact
// height at x = 1 is 0.25, which already steps to 1, and 1.25 at x = 5 steps to 2. In
// "steep_rising" x has moved 1/8 at y = 7 and stays 0, then 2/8 at y = 6 and becomes 1.
const LineCase line_cases[] = {
    {"example",
     0,
     0,
     8,
     2,
     {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 2}}},
    // At x = 1 the exact line is a third of the way down: past a quarter, so it steps.
    {"quarter_step", 0, 0, 3, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 1}}},
    {"rising",
     0,
     2,
     8,
     0,
     {{0, 2}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}},
    {"steep", 0, 0, 2, 8, {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}}},
    {"steep_rising",
     0,
     8,
     1,
     0,
     {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {0, 7}, {0, 8}}},
    {"diagonal", 3, 3, 6, 6, {{3, 3}, {4, 4}, {5, 5}, {6, 6}}},
    {"level", 5, 7, 9, 7, {{5, 7}, {6, 7}, {7, 7}, {8, 7}, {9, 7}}},
    {"vertical", 4, 2, 4, 5, {{4, 2}, {4, 3}, {4, 4}, {4, 5}}},
    {"point", 10, 10, 10, 10, {{10, 10}}},
};

class LineTest : public testing::TestWithParam<LineCase> {};

// Both directions of every line give exactly its pixels and nothing else.
TEST_P(LineTest, SetsExactlyItsPixelsFromEitherEnd) {
    const LineCase& line = GetParam();
    Points expected = line.pixels;
    // Equality of the lists depends on order, so the expected pixels are sorted by row, then
    // column. "rising" is written left to right and would otherwise begin with its lowest row.
    std::sort(expected.begin(), expected.end(), [](auto a, auto b) {
        return std::pair(a.second, a.first) < std::pair(b.second, b.first);
    });
    for (const bool reversed : {false, true}) {
        // A new rig for each direction keeps the first drawing from hiding pixels that the second
        // one misses.
        Rig rig;
        if (reversed) {
            rig.services.draw_line(line.x2, line.y2, line.x1, line.y1, 9);
        } else {
            rig.services.draw_line(line.x1, line.y1, line.x2, line.y2, 9);
        }
        EXPECT_EQ(coloured_pixels(rig.services.drawing_page()), expected)
            << (reversed ? "drawn from the second end" : "drawn from the first end");
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, LineTest, testing::ValuesIn(line_cases), case_name<LineCase>);

TEST(LineOffPage, OnlyThePartOnThePageIsDrawn) {
    Rig rig;
    // The line passes through (0, 0) and leaves at the bottom edge, as the page is wider than it
    // is high.
    rig.services.draw_line(-1000, -1000, 1000, 1000, 3);
    Points diagonal;
    for (int i = 0; i < platform::screen_height; ++i) {
        diagonal.emplace_back(i, i);
    }
    EXPECT_EQ(coloured_pixels(rig.services.drawing_page()), diagonal);

    Rig tall;
    tall.services.draw_line(100, 250, 100, -50, 3);
    Points column;
    for (int y = 0; y < platform::screen_height; ++y) {
        column.emplace_back(100, y);
    }
    EXPECT_EQ(coloured_pixels(tall.services.drawing_page()), column);
}

TEST(LineOffPage, EndsBeyondSixteenBitsDrawNothing) {
    Rig rig;
    // Row 5 lies on the page, so clipping alone would colour all of it; the ends out of range must
    // drop the whole line.
    rig.services.draw_line(-100000, 5, 100000, 5, 3);
    // This line starts on the page, yet not even (0, 0) may be set.
    rig.services.draw_line(0, 0, 2147483647, -2147483647 - 1, 3);
    EXPECT_TRUE(coloured_pixels(rig.services.drawing_page()).empty());
}

}  // namespace
}  // namespace kubra::test
