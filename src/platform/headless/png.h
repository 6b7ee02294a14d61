// png.h -- pictures as PNG files: the page's colour numbers, true colour, and animations
//
// The encoder is our own and small: each row goes behind the filter (none, left or up) that
// leaves it smallest, and the deflate stream uses the fixed Huffman codes with repeats of the
// byte before (distance 1), which is all that flat-coloured pictures need.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/output/output_file.h"

namespace kubra::headless {

// A picture to write: one byte a pixel (a colour number, the palette the sixteen colours in
// order) or three (red, green, blue), row by row.
struct Image {
    int width = 0;
    int height = 0;
    bool true_colour = false;
    std::vector<std::uint8_t> pixels;
};

std::vector<std::uint8_t> encode_png(const Image& image);
std::vector<std::uint8_t> encode_png(const platform::Page& page);
std::vector<std::uint8_t> encode_png(int width, int height, std::span<const std::uint8_t> pixels);

// Written whole or not at all; throws OutputError with the reason.
void write_png(const std::string& path, int width, int height,
               std::span<const std::uint8_t> pixels);

// An animated PNG of one size and kind (as `kind` gives them), played over and over. Each
// frame replaces a rectangle of the picture before it (the first frame, the whole picture)
// and shows for its delay, in milliseconds, however long: a delay past the 65535 ms a frame's
// control holds is written as the frame repeated.
struct AnimationFrame {
    int x = 0;
    int y = 0;
    std::vector<std::uint8_t> data;  // image_data of the rectangle's picture
    int width = 0;
    int height = 0;
    int delay_ms = 0;
};
std::vector<std::uint8_t> encode_animated_png(const Image& kind,
                                              const std::vector<AnimationFrame>& frames);

// The image data of a picture as PNG's IDAT holds it: filtered rows in a zlib stream.
std::vector<std::uint8_t> image_data(const Image& image);

// The smallest rectangle of `after` that holds every pixel in which it differs from
// `before` (pictures of one size and kind), as a frame without its delay; empty data if
// they are the same.
AnimationFrame changed_part(const Image& before, const Image& after);

// The checksums of the format: CRC-32 over each chunk, Adler-32 over the image data.
std::uint32_t crc32(std::span<const std::uint8_t> bytes);
std::uint32_t adler32(std::span<const std::uint8_t> bytes);

}  // namespace kubra::headless
