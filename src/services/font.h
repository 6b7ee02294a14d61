// font.h -- the 8x8 glyphs of printable ASCII, drawn for this game
#pragma once

#include <array>
#include <cstdint>

namespace kubra {

// Eight rows of one glyph, top row first; bit 7 of each row is the leftmost pixel.
using Glyph = std::array<std::uint8_t, 8>;

// The glyph of a printable character (32-126); any other character gives a blank glyph.
const Glyph& glyph_of(char c);

}  // namespace kubra
