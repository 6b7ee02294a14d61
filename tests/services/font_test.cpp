// font_test.cpp -- the 8x8 glyphs: blank where nothing is drawn, distinct everywhere else
#include "services/font.h"

#include <gtest/gtest.h>

#include <map>

namespace kubra {
namespace {

const Glyph kBlank{};

TEST(Font, SpaceAndNonPrintableCharactersAreBlank) {
    for (char c : {' ', '\0', '\t', '\n', '\x1f', '\x7f', '\x80', '\xff'}) {
        EXPECT_EQ(glyph_of(c), kBlank) << "character code " << static_cast<int>(c);
    }
}

// Every printable character must show as something, and as something no other character shows,
// or two letters on screen could not be told apart. The rightmost column stays free so that
// letters set side by side never touch.
TEST(Font, PrintableGlyphsHavePixelsAndAreAllDifferent) {
    std::map<Glyph, char> seen;
    for (char c = '!'; c <= '~'; ++c) {
        const Glyph& glyph = glyph_of(c);
        EXPECT_NE(glyph, kBlank) << "'" << c << "' has no pixels";
        for (std::uint8_t row : glyph) {
            EXPECT_EQ(row & 1u, 0u) << "'" << c << "' touches the gap column";
        }
        auto [it, inserted] = seen.emplace(glyph, c);
        EXPECT_TRUE(inserted) << "'" << c << "' looks the same as '" << it->second << "'";
    }
}

}  // namespace
}  // namespace kubra
