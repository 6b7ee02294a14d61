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
    std::vector<std::uint8_t> pixels;  // row by row: a colour number each, or red, green, blue

    // An animated PNG's frames, the first of them the picture in `pixels`.
    struct Frame {
        std::vector<std::uint8_t> pixels;
        int delay_ms = 0;
    };
    std::vector<Frame> frames;
};

// Checks every checksum on the way, and inflates with zlib, which the encoder does not use;
// throws std::runtime_error at anything it cannot read (filters beyond up, interlacing,
// frames that do not cover the whole picture).
DecodedPng decode_png(const std::vector<std::uint8_t>& file);
DecodedPng read_png(const std::string& path);

}  // namespace kubra::headless::test
