// sprites_test.cpp -- the pictures build_sprites makes, as they land on the page
#include <gtest/gtest.h>

#include "shell/sprites.h"
#include "support/fake_machine.h"
#include "support/pages.h"

namespace kubra::test {
namespace {

// Draws the sprites that build_sprites leaves in the game state and compares the drawing page with
// a page built pixel by pixel. SetUp sets the screen mode and clears the page before it builds the
// sprites, so a test starts on colour 0. The comparisons take in the whole page, so a stray pixel
// outside a figure fails a test just as a missing one does. Drawing is by exclusive or, and the
// tests use that both to erase a sprite and to mix colours.
class SpritesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sv.set_screen_mode();
        sv.clear_screen();
        // Counted after the mode is set and the page cleared, so a show made by those two is not
        // put down to build_sprites.
        presents_before = machine.shows;
        build_sprites(gs, sv);
    }

    // A page of colour 0 with the rectangle x1..x2, y1..y2 in the colour.
    static platform::Page page_with_box(int x1, int y1, int x2, int y2, int colour) {
        platform::Page page{};
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) {
                set_pixel(page, x, y, colour);
            }
        }
        return page;
    }

    FakeMachine machine;
    Services sv{machine};
    GameState gs;
    int presents_before = 0;
};

TEST_F(SpritesTest, LeavesTheDrawingPageClearedAndNothingShown) {
    const platform::Page blank{};
    EXPECT_EQ(page_diff(sv.drawing_page(), blank), "");
    EXPECT_EQ(page_diff(sv.visible_page(), blank), "");
    EXPECT_EQ(machine.shows, presents_before);
    EXPECT_EQ(sv.cursor_row(), 1);
    EXPECT_EQ(sv.cursor_column(), 1);
}

TEST_F(SpritesTest, SquaresColourExactlyTheTenByTenBelowAndRightOfTheirPlace) {
    const struct {
        const char* name;
        const Sprite GameState::*sprite;
        int colour;
    } squares[] = {
        {"player", &GameState::player_sprite, 4},
        {"green wall", &GameState::green_wall_sprite, 2},
        {"enemy", &GameState::enemy_sprite, 1},
        {"yellow wall", &GameState::yellow_wall_sprite, 14},
    };
    for (const auto& square : squares) {
        SCOPED_TRACE(square.name);
        sv.xor_sprite(gs.*square.sprite, 20, 100);
        // Row 100 and column 20 stay blank: the ten columns are 21 to 30 and the ten rows 101 to
        // 110.
        EXPECT_EQ(page_diff(sv.drawing_page(), page_with_box(21, 101, 30, 110, square.colour)), "");
        // The same sprite drawn again cancels itself. The next square relies on this, as the page
        // is not cleared between rounds.
        sv.xor_sprite(gs.*square.sprite, 20, 100);
        EXPECT_EQ(page_diff(sv.drawing_page(), platform::Page{}), "");
    }
}

TEST_F(SpritesTest, WallsOnNeighbouringCellsMakeOneSolidSurface) {
    // Columns 51-60 and 61-70 meet without a gap. Had they overlapped, 2 xor 2 would leave a hole
    // of colour 0.
    for (int y = 0; y <= 10; y += 10) {
        for (int x = 0; x <= 10; x += 10) {
            sv.xor_sprite(gs.green_wall_sprite, 50 + x, 50 + y);
        }
    }
    EXPECT_EQ(page_diff(sv.drawing_page(), page_with_box(51, 51, 70, 70, 2)), "");
}

TEST_F(SpritesTest, DiamondIsTheMiddleFiveByFiveAndMixesWithThePlayer) {
    sv.xor_sprite(gs.diamond_sprite, 20, 100);
    EXPECT_EQ(page_diff(sv.drawing_page(), page_with_box(23, 103, 27, 107, 7)), "");

    sv.xor_sprite(gs.player_sprite, 20, 100);
    platform::Page expected = page_with_box(21, 101, 30, 110, 4);
    for (int y = 103; y <= 107; ++y) {
        for (int x = 23; x <= 27; ++x) {
            // Where the two overlap the colours combine: 7 xor 4 is 3.
            set_pixel(expected, x, y, 3);
        }
    }
    EXPECT_EQ(page_diff(sv.drawing_page(), expected), "");
}

TEST_F(SpritesTest, ArrowIsAShaftAndTwoStrokesWithNoMargin) {
    platform::Page expected{};
    for (int c = 0; c <= 10; ++c) {
        set_pixel(expected, 94 + c, 87 + 5, 9);
    }
    // At i = 5 both strokes reach (104, 92), the shaft's last pixel, and it must still be 9, not
    // cancelled.
    for (int i = 0; i <= 5; ++i) {
        set_pixel(expected, 94 + 5 + i, 87 + i, 9);
        set_pixel(expected, 94 + 5 + i, 87 + 10 - i, 9);
    }
    sv.xor_sprite(gs.arrow_sprite, 94, 87);
    EXPECT_EQ(page_diff(sv.drawing_page(), expected), "");
}

// The hazard comes last in the one pass over the bitmap data, so it also shows that the
// diamond and the splat took exactly their hundred numbers each.
TEST_F(SpritesTest, HazardIsADiagonalCrossInsideTheCell) {
    platform::Page cross{};
    for (int i = 1; i <= 10; ++i) {
        set_pixel(cross, 20 + i, 100 + i, 4);
        // For i = 1 the pixels are (21, 101) and (30, 101). The diagonals share no pixel, since 20
        // + i = 31 - i has no whole solution.
        set_pixel(cross, 20 + 11 - i, 100 + i, 4);
    }
    sv.xor_sprite(gs.hazard_sprite, 20, 100);
    EXPECT_EQ(page_diff(sv.drawing_page(), cross), "");
}

}  // namespace
}  // namespace kubra::test
