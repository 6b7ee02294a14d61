// display_test.cpp -- the two pages: screen mode, clearing, presenting, boxes and pixels
#include <gtest/gtest.h>

#include <climits>

#include "support/fake_machine.h"

namespace kubra::test {
namespace {

// Drawing calls change only the drawing page, and a present brings the picture to the visible page
// and the machine. The tests read both pages back after clearing, presenting, boxes and single
// pixels. Setting the screen mode empties both pages and resets cursor and colour without showing
// anything, while clearing leaves the visible page as it was. The drawing tests look at the edges:
// corners in any order, positions far off the page and colours out of range.
TEST(Display, ScreenModeClearsBothPagesAndShowsNothing) {
    FakeMachine machine;
    Services services(machine);
    services.set_screen_mode();
    // Picture, colour and cursor are all moved away from their starting values, so that the reset
    // can be seen. The present puts the picture on the visible page as well.
    services.draw_filled_box(0, 0, 319, 199, 7);
    services.set_text_colour(3);
    services.locate_text(5, 5);
    services.present_page();
    // From here the count covers only the second set_screen_mode.
    machine.shows = 0;

    services.set_screen_mode();
    EXPECT_TRUE(coloured_pixels(services.drawing_page()).empty());
    EXPECT_TRUE(coloured_pixels(services.visible_page()).empty());
    EXPECT_EQ(services.cursor_row(), 1);
    EXPECT_EQ(services.cursor_column(), 1);
    EXPECT_EQ(services.text_colour(), 15);
    EXPECT_EQ(machine.shows, 0);
}

TEST(Display, ClearScreenKeepsThePresentedPictureUntilTheNextPresent) {
    Rig rig;
    rig.services.draw_filled_box(10, 10, 20, 20, 4);
    rig.services.present_page();
    // Kept as a copy, so that it can't change along with the visible page.
    const platform::Page picture = rig.services.visible_page();
    rig.services.locate_text(7, 7);

    rig.services.clear_screen();
    EXPECT_TRUE(coloured_pixels(rig.services.drawing_page()).empty());
    EXPECT_EQ(rig.services.visible_page(), picture);
    // Still the one show from the present above: clearing by itself shows nothing.
    EXPECT_EQ(rig.machine.shows, 1);
    EXPECT_EQ(rig.services.cursor_row(), 1);
    EXPECT_EQ(rig.services.cursor_column(), 1);

    rig.services.present_page();
    EXPECT_TRUE(coloured_pixels(rig.services.visible_page()).empty());
    EXPECT_TRUE(coloured_pixels(rig.machine.shown).empty());
}

TEST(Display, PresentShowsExactlyTheDrawingPage) {
    Rig rig;
    rig.services.draw_line(0, 0, 319, 199, 11);
    rig.services.plot_pixel(5, 190, 2);
    rig.services.present_page();
    EXPECT_EQ(rig.services.visible_page(), rig.services.drawing_page());
    EXPECT_EQ(rig.machine.shown, rig.services.drawing_page());
    EXPECT_EQ(rig.machine.shows, 1);
}

TEST(Display, BoxCornersMayComeInAnyOrder) {
    const int corners[][4] = {{3, 4, 6, 5}, {6, 5, 3, 4}, {3, 5, 6, 4}, {6, 4, 3, 5}};
    for (const auto& c : corners) {
        // A fresh page for each order, or pixels left by an earlier box could hide missing ones.
        Rig rig;
        rig.services.draw_filled_box(c[0], c[1], c[2], c[3], 1);
        // Both corners belong to the box: columns 3 to 6 and rows 4 to 5 make 4 * 2 = 8 pixels,
        // listed row by row.
        EXPECT_EQ(coloured_pixels(rig.services.drawing_page()),
                  (std::vector<std::pair<int, int>>{
                      {3, 4}, {4, 4}, {5, 4}, {6, 4}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}))
            << c[0] << "," << c[1] << " " << c[2] << "," << c[3];
    }
}

TEST(Display, OnlyThePartOfABoxOnThePageIsDrawn) {
    Rig rig;
    // Of columns -5 to 1 and row -5 to 0, only (0, 0) and (1, 0) are on the page. The next box
    // lies wholly to the right and adds nothing.
    rig.services.draw_filled_box(-5, -5, 1, 0, 1);
    rig.services.draw_filled_box(400, 10, 500, 20, 1);
    EXPECT_EQ(coloured_pixels(rig.services.drawing_page()),
              (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}}));

    // The box must be cut to the page before its size is worked out, as INT_MAX - INT_MIN
    // overflows an int.
    rig.services.draw_filled_box(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 8);
    EXPECT_EQ(coloured_pixels(rig.services.drawing_page()).size(),
              std::size_t{platform::screen_width * platform::screen_height});
}

TEST(Display, PixelsOffThePageAreIgnored) {
    Rig rig;
    // With rows stored one after another, x = 320 on row 0 would land on pixel (0, 1) if only the
    // index were checked, so each coordinate needs its own check.
    const int off[][2] = {{-1, 0}, {320, 0}, {0, -1}, {0, 200}, {INT_MIN, INT_MAX}};
    for (const auto& p : off) {
        rig.services.plot_pixel(p[0], p[1], 5);
    }
    EXPECT_TRUE(coloured_pixels(rig.services.drawing_page()).empty());
    // The last pixel of the page must still be drawn, which catches a limit set one too low.
    rig.services.plot_pixel(319, 199, 5);
    EXPECT_EQ(pixel(rig.services.drawing_page(), 319, 199), 5);
}

TEST(Display, ColoursKeepTheirLowFourBits) {
    Rig rig;
    // 20 is 16 + 4, so 4 is left; -1 has all its bits set, which leaves 15.
    rig.services.plot_pixel(0, 0, 20);
    rig.services.plot_pixel(1, 0, -1);
    EXPECT_EQ(pixel(rig.services.drawing_page(), 0, 0), 4);
    EXPECT_EQ(pixel(rig.services.drawing_page(), 1, 0), 15);
}

}  // namespace
}  // namespace kubra::test
