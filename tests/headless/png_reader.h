// png_reader.h -- reads back the PNG files the headless machine writes, and only those
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kubra::headless::test {

struct DecodedPng {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bit_depth = 0;
    int colour_type = 0;
    std::vector<std::array<std::uint8_t, 3>> palette;
    std::vector<std::uint8_t> pixels;  // row by row, one colour number each
};

// Checks every checksum on the way; throws std::runtime_error at anything it cannot read
// (compressed deflate blocks, filters other than none, interlacing).
DecodedPng decode_png(const std::vector<std::uint8_t>& file);
DecodedPng read_png(const std::string& path);

}  // namespace kubra::headless::test
