// png.h -- pictures of a page as indexed-colour PNG files
//
// Eight bits per pixel, the palette the sixteen colours in order. The encoder is our own
// and minimal: the image data go into stored (uncompressed) deflate blocks.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/headless/output_file.h"
#include "platform/machine.h"

namespace kubra::headless {

std::vector<std::uint8_t> encode_png(const platform::Page& page);

// Written whole or not at all; throws OutputError with the reason.
void write_png(const std::string& path, const platform::Page& page);

// The same for a picture of colour numbers of any size, row by row (the desktop icon).
std::vector<std::uint8_t> encode_png(int width, int height, std::span<const std::uint8_t> pixels);
void write_png(const std::string& path, int width, int height,
               std::span<const std::uint8_t> pixels);

// The checksums of the format: CRC-32 over each chunk, Adler-32 over the image data.
std::uint32_t crc32(std::span<const std::uint8_t> bytes);
std::uint32_t adler32(std::span<const std::uint8_t> bytes);

}  // namespace kubra::headless
