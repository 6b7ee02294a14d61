// icon_field_test.cpp -- the committed icon table is what the game's sprites draw now, and the
// icons scaled from it show it square for square
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "icon_drawing.h"
#include "icon_picture.h"
#include "support/files.h"

namespace kubra::icon {
namespace {

constexpr const char* remake = "build/default/tools/kubra-make-icon > share/icon_field.cpp";

// A change to the sprites fails here: remake the table with the command at its top.
TEST(IconField, IsWhatTheSpritesDrawNow) {
    const std::string committed =
        test::file_text(std::string(KUBRA_SOURCE_DIR) + "/share/icon_field.cpp");
    EXPECT_EQ(field_source(draw_field()), committed) << "remake it with " << remake;
}

// The table read back through every size the build writes and the window shows, each field
// pixel a whole square: a colour the table writes otherwise than it reads fails here.
TEST(IconField, ScalesUpToTheDrawnFieldSquareForSquare) {
    const std::vector<std::uint8_t> drawn = draw_field();
    for (const int size : {32, 64, 128, 1024}) {
        const std::vector<std::uint8_t> icon = icon_picture(size);
        ASSERT_EQ(icon.size(), static_cast<std::size_t>(size * size));
        const int scale = size / field_size;
        int differing = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::uint8_t want =
                    drawn[static_cast<std::size_t>(y / scale * field_size + x / scale)];
                differing += icon[static_cast<std::size_t>(y * size + x)] != want ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << "of " << size << "x" << size << " pixels; remake the table with "
                                << remake;
    }
}

// Every colour number survives the table's writing: the field uses only a few of them.
TEST(IconField, WritesEveryColourSoThatItReadsBack) {
    for (int colour = 0; colour < 16; ++colour) {
        const auto c = static_cast<std::uint8_t>(colour);
        EXPECT_EQ(colour_of_digit(colour_digit(c)), c) << colour_digit(c);
    }
}

}  // namespace
}  // namespace kubra::icon
