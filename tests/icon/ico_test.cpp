// ico_test.cpp -- kubra.exe's .ico read back as Windows reads it: its directory, then each
// size's bitmap in the game's palette, bottom row first, all opaque
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "icon_file.h"
#include "icon_picture.h"
#include "platform/palette.h"

namespace kubra::icon {
namespace {

// Builds the icon file in memory and walks it by offsets: a 6-byte header, a 16-byte entry for
// each size, then the bitmaps, each with a 40-byte header, 16 colours of four bytes, the pixels
// and a mask. This helper reads the little-endian numbers on the way, last byte first, so the
// bytes 01 02 give 0x0201; at() throws if the file is too short. The running end_of_last proves
// that the bitmaps leave no gap and that nothing follows the last one.
std::uint32_t number(const std::vector<std::uint8_t>& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = value << 8 | bytes.at(at + static_cast<std::size_t>(i));
    }
    return value;
}

TEST(IcoFile, HoldsEachSizeAsAnOpaqueBitmapOfTheIcon) {
    const std::vector<std::uint8_t> ico = ico_file(ico_sizes);
    ASSERT_EQ(number(ico, 0, 2), 0u);
    ASSERT_EQ(number(ico, 2, 2), 1u) << "an icon";
    ASSERT_EQ(number(ico, 4, 2), std::size(ico_sizes));
    std::size_t end_of_last = 6 + 16 * std::size(ico_sizes);
    for (std::size_t i = 0; i < std::size(ico_sizes); ++i) {
        const int size = ico_sizes[i];
        SCOPED_TRACE(size);
        const std::size_t entry = 6 + 16 * i;
        // A single byte cannot hold 256, so the format writes that side as 0.
        EXPECT_EQ(ico.at(entry) == 0 ? 256 : ico.at(entry), size);
        EXPECT_EQ(ico.at(entry + 1) == 0 ? 256 : ico.at(entry + 1), size);
        const std::size_t bytes = number(ico, entry + 8, 4);
        const std::size_t at = number(ico, entry + 12, 4);
        ASSERT_EQ(at, end_of_last) << "the bitmaps follow each other";
        end_of_last = at + bytes;
        ASSERT_LE(end_of_last, ico.size());

        ASSERT_EQ(number(ico, at, 4), 40u) << "BITMAPINFOHEADER";
        EXPECT_EQ(number(ico, at + 4, 4), static_cast<std::uint32_t>(size));
        // The height counts the colour rows and the mask rows together: 64 for an icon of 32.
        EXPECT_EQ(number(ico, at + 8, 4), static_cast<std::uint32_t>(2 * size)) << "with the mask";
        EXPECT_EQ(number(ico, at + 14, 2), 4u) << "bits a pixel";
        for (std::size_t c = 0; c < 16; ++c) {
            // Each colour is stored as blue, green, red and a fourth byte.
            const std::size_t quad = at + 40 + 4 * c;
            EXPECT_EQ(ico.at(quad + 2), platform::palette[c].r) << "colour " << c;
            EXPECT_EQ(ico.at(quad + 1), platform::palette[c].g) << "colour " << c;
            EXPECT_EQ(ico.at(quad), platform::palette[c].b) << "colour " << c;
        }
        const std::size_t pixels = at + 40 + 64;
        const auto side = static_cast<std::size_t>(size);
        // Rows are padded to whole groups of four bytes: 32 pixels of 4 bits are 128 bits, which
        // gives 16 bytes.
        const std::size_t row = (side * 4 + 31) / 32 * 4;
        const std::vector<std::uint8_t> picture = icon_picture(size);
        // Counted and checked once, so a wrong bitmap gives one failure and not one for each
        // pixel.
        int differing = 0;
        for (std::size_t y = 0; y < side; ++y) {
            for (std::size_t x = 0; x < side; ++x) {
                // Row 0 of the picture is the last row stored. Each byte holds two pixels, the
                // left one in the high four bits.
                const std::uint8_t byte = ico.at(pixels + (side - 1 - y) * row + x / 2);
                const int colour = x % 2 == 0 ? byte >> 4 : byte & 15;
                differing += colour != picture[y * side + x] ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << "pixels of the icon";
        const std::size_t mask = pixels + row * side;
        // The mask has one bit a pixel with the same padding, so a row of 16 pixels takes 4 bytes,
        // not 2.
        const std::size_t mask_row = (side + 31) / 32 * 4;
        ASSERT_EQ(mask + mask_row * side, end_of_last);
        for (std::size_t b = mask; b < end_of_last; ++b) {
            ASSERT_EQ(ico[b], 0) << "a transparent pixel in the mask";
        }
    }
    EXPECT_EQ(end_of_last, ico.size());
}

TEST(IcoFile, RefusesASizeItCannotHold) {
    // 288 is too large for the directory's byte, and a 0 there would read back as 256. 48 would
    // fit the byte, so the refusal is more than a check of the range.
    for (const int size : {0, 48, 288}) {
        EXPECT_THROW(ico_file(std::vector<int>{size}), std::invalid_argument) << size;
    }
}

}  // namespace
}  // namespace kubra::icon
