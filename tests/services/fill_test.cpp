// fill_test.cpp -- the flood fill bounded by its own colour
#include <gtest/gtest.h>

#include "support/fake_machine.h"

namespace kubra::test {
namespace {

struct Barrier {
    int x1, y1, x2, y2;  // a line from edge to edge that cuts the page in two
    int start_x, start_y;
    int far_x, far_y;  // a pixel on the other side
};

const Barrier barriers[] = {
    {0, 0, 319, 199, 319, 0, 0, 199},      // shallow, falling
    {0, 199, 319, 0, 0, 0, 319, 199},      // shallow, rising
    {0, 0, 199, 199, 319, 0, 0, 199},      // 45 degrees: joined only at corners
    {319, 0, 120, 199, 0, 0, 319, 199},    // 45 degrees the other way
    {100, 0, 130, 199, 0, 100, 319, 100},  // steep
    {0, 50, 319, 80, 160, 0, 160, 199},    // nearly level
    {0, 100, 319, 99, 0, 0, 319, 199},     // one step in the whole width
    {200, 0, 0, 120, 0, 0, 319, 199},      // steep and shallow mixed by the edge
};

class FillBarrierTest : public testing::TestWithParam<Barrier> {};

// A one-pixel line of the fill colour stops the fill at every slope, diagonal steps too.
TEST_P(FillBarrierTest, LineOfTheFillColourStopsTheFill) {
    const Barrier& b = GetParam();
    Rig rig;
    rig.services.draw_line(b.x1, b.y1, b.x2, b.y2, 2);
    rig.services.flood_fill(b.start_x, b.start_y, 2);
    EXPECT_EQ(pixel(rig.services.drawing_page(), b.start_x, b.start_y), 2);
    EXPECT_EQ(pixel(rig.services.drawing_page(), b.far_x, b.far_y), 0);
}

INSTANTIATE_TEST_SUITE_P(Fill, FillBarrierTest, testing::ValuesIn(barriers));

TEST(Fill, FillsTheWholeRegionInsideAShape) {
    Rig rig;
    // A diamond shape with sides of four different slopes.
    rig.services.draw_line(160, 20, 250, 100, 12);
    rig.services.draw_line(250, 100, 160, 190, 12);
    rig.services.draw_line(160, 190, 40, 100, 12);
    rig.services.draw_line(40, 100, 160, 20, 12);
    const platform::Page outline = rig.services.drawing_page();
    rig.services.flood_fill(160, 100, 12);
    const platform::Page& page = rig.services.drawing_page();
    // The filled pixels are closed: none has an unfilled neighbour left in colour 0.
    auto filled = [&](int x, int y) {
        return pixel(page, x, y) == 12 && pixel(outline, x, y) == 0;
    };
    for (int y = 1; y + 1 < platform::screen_height; ++y) {
        for (int x = 1; x + 1 < platform::screen_width; ++x) {
            if (filled(x, y)) {
                ASSERT_NE(pixel(page, x - 1, y), 0) << x << "," << y;
                ASSERT_NE(pixel(page, x + 1, y), 0) << x << "," << y;
                ASSERT_NE(pixel(page, x, y - 1), 0) << x << "," << y;
                ASSERT_NE(pixel(page, x, y + 1), 0) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(pixel(page, 160, 25), 12);
    EXPECT_EQ(pixel(page, 245, 100), 12);
    EXPECT_EQ(pixel(page, 0, 0), 0);
    EXPECT_EQ(pixel(page, 160, 195), 0);
    EXPECT_EQ(pixel(page, 255, 100), 0);
}

TEST(Fill, OtherColoursDoNotStopIt) {
    Rig rig;
    rig.services.draw_filled_box(50, 50, 100, 100, 3);
    rig.services.draw_line(0, 0, 319, 199, 4);
    rig.services.flood_fill(10, 150, 9);
    EXPECT_EQ(coloured_pixels(rig.services.drawing_page()).size(),
              std::size_t{platform::screen_width * platform::screen_height});
    EXPECT_EQ(pixel(rig.services.drawing_page(), 75, 75), 9);
}

TEST(Fill, StartOnItsOwnColourChangesNothing) {
    Rig rig;
    rig.services.draw_filled_box(50, 50, 100, 100, 3);
    rig.services.draw_line(0, 0, 319, 199, 4);
    const platform::Page before = rig.services.drawing_page();
    rig.services.flood_fill(75, 75, 3);
    rig.services.flood_fill(0, 0, 4);
    rig.services.flood_fill(-1, 0, 6);
    rig.services.flood_fill(0, 200, 6);
    EXPECT_EQ(rig.services.drawing_page(), before);
}

// Every pixel of the page joins the fill: deep enough to break a fill that recurses.
TEST(Fill, WholePage) {
    Rig rig;
    rig.services.flood_fill(160, 100, 9);
    for (const std::uint8_t colour : rig.services.drawing_page()) {
        ASSERT_EQ(colour, 9);
    }
}

}  // namespace
}  // namespace kubra::test
