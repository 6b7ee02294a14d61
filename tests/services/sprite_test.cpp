// sprite_test.cpp -- capture and exclusive-or blits of sprites
#include <gtest/gtest.h>

#include <climits>

#include "support/fake_machine.h"

namespace kubra::test {
namespace {

// A busy picture, so that a blit that misses a pixel shows.
void draw_picture(Services& services) {
    // The left ends move down 12 rows a line while the right ends move up 7, so the lines cross
    // and most colours take part.
    for (int i = 0; i < 16; ++i) {
        services.draw_line(0, i * 12, 319, 199 - i * 7, i);
    }
    services.draw_filled_box(40, 40, 60, 60, 4);
}

// Callers must take the sprite before they draw anything they want to keep, because this draws in
// the top left corner and then clears the whole page.
Sprite sample_sprite(Services& services) {
    for (int i = 0; i < 11; ++i) {
        services.draw_line(0, i, 10, 10 - i, i + 1);
    }
    Sprite sprite = services.capture_sprite(0, 0, 10, 10);
    services.clear_screen();
    return sprite;
}

TEST(Sprite, CaptureTakesTheRectangleWithBothCorners) {
    Rig rig;
    rig.services.plot_pixel(0, 0, 3);
    rig.services.plot_pixel(10, 10, 9);
    rig.services.plot_pixel(11, 10, 7);  // just outside
    const Sprite sprite = rig.services.capture_sprite(0, 0, 10, 10);
    ASSERT_EQ(sprite.width, 11);
    ASSERT_EQ(sprite.height, 11);
    // Both corners count, so 0 to 10 gives 11 columns and 11 rows. Pixels are stored row by row,
    // which puts the top left corner first and the bottom right one last.
    ASSERT_EQ(sprite.pixels.size(), 121u);
    EXPECT_EQ(sprite.pixels.front(), 3);
    EXPECT_EQ(sprite.pixels.back(), 9);
}

TEST(Sprite, CaptureTakesOnlyThePartOnThePage) {
    Rig rig;
    rig.services.plot_pixel(0, 0, 3);
    // Columns and rows -2 and -1 are cut off, not filled with 0: 0 to 3 remain, and the first
    // stored pixel is the page's (0, 0).
    const Sprite corner = rig.services.capture_sprite(-2, -2, 3, 3);
    EXPECT_EQ(corner.width, 4);
    EXPECT_EQ(corner.height, 4);
    EXPECT_EQ(corner.pixels.front(), 3);
    const Sprite outside = rig.services.capture_sprite(400, 0, 500, 10);
    EXPECT_EQ(outside.width, 0);
    EXPECT_TRUE(outside.pixels.empty());
}

TEST(Sprite, TheSameBlitTwiceRestoresThePage) {
    Rig rig;
    const Sprite sprite = sample_sprite(rig.services);
    draw_picture(rig.services);
    const platform::Page before = rig.services.drawing_page();
    // In order: across the edge of the filled box, in the top left corner, ending exactly at (319,
    // 199), cut to 5 by 5 pixels, and cut to 6 by 6.
    const int places[][2] = {{45, 35}, {0, 0}, {309, 189}, {315, 195}, {-5, -5}};
    for (const auto& at : places) {
        rig.services.xor_sprite(sprite, at[0], at[1]);
        // Without this check a blit that draws nothing would pass the test of the restored page.
        EXPECT_NE(rig.services.drawing_page(), before) << at[0] << "," << at[1];
        rig.services.xor_sprite(sprite, at[0], at[1]);
        EXPECT_EQ(rig.services.drawing_page(), before) << at[0] << "," << at[1];
    }
}

TEST(Sprite, ColourNumbersMixByExclusiveOr) {
    Rig rig;
    rig.services.plot_pixel(0, 0, 4);
    rig.services.plot_pixel(1, 0, 1);
    const Sprite sprite = rig.services.capture_sprite(0, 0, 2, 0);  // 4, 1, 0
    rig.services.clear_screen();
    rig.services.draw_filled_box(100, 100, 102, 100, 4);
    rig.services.xor_sprite(sprite, 100, 100);
    EXPECT_EQ(pixel(rig.services.drawing_page(), 100, 100), 0);  // 4 ^ 4
    EXPECT_EQ(pixel(rig.services.drawing_page(), 101, 100), 5);  // 4 ^ 1
    EXPECT_EQ(pixel(rig.services.drawing_page(), 102, 100), 4);  // colour 0 leaves it
}

TEST(Sprite, BlitsOffThePageOrOfBrokenSpritesTouchNothing) {
    Rig rig;
    const Sprite sprite = sample_sprite(rig.services);
    // 320 is the first column past the right edge, and at -11 the last sprite column falls on -1.
    // INT_MAX plus the width would overflow an int, so the extreme place also tests the clipping
    // sums.
    rig.services.xor_sprite(sprite, 320, 0);
    rig.services.xor_sprite(sprite, INT_MAX, INT_MIN);
    rig.services.xor_sprite(sprite, -11, 50);
    Sprite broken = sprite;
    // Ten pixels are too few for 11 by 11. The blit must refuse the sprite as a whole and not draw
    // the ten it has.
    broken.pixels.resize(10);
    rig.services.xor_sprite(broken, 50, 50);
    EXPECT_TRUE(coloured_pixels(rig.services.drawing_page()).empty());
}

}  // namespace
}  // namespace kubra::test
