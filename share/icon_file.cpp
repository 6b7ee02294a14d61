// icon_file.cpp -- the icon as a Windows .ico file: a directory, then a bitmap for each size
#include "icon_file.h"

#include <cstddef>
#include <stdexcept>
#include <string>

#include "icon_picture.h"
#include "platform/palette.h"

namespace kubra::icon {
namespace {

constexpr std::size_t directory_bytes = 6;
constexpr std::size_t entry_bytes = 16;
constexpr std::size_t header_bytes = 40;  // BITMAPINFOHEADER
constexpr std::size_t palette_bytes = 16 * 4;

// Little-endian, as every number of the format.
void put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::size_t value) {
    put16(out, static_cast<unsigned>(value & 0xffff));
    put16(out, static_cast<unsigned>(value >> 16));
}

// Rows of a bitmap are whole 32-bit words.
std::size_t row_bytes(int size, int bits) {
    return (static_cast<std::size_t>(size) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
}

std::size_t bitmap_bytes(int size) {
    return header_bytes + palette_bytes +
           (row_bytes(size, 4) + row_bytes(size, 1)) * static_cast<std::size_t>(size);
}

// The picture's colour numbers as 4-bit pixels, the rows from the bottom up as bitmaps have
// them, then the transparency mask, all zeros: the icon is a square of its own.
void put_bitmap(std::vector<std::uint8_t>& out, int size) {
    put32(out, header_bytes);
    put32(out, static_cast<std::size_t>(size));
    put32(out, static_cast<std::size_t>(size) * 2);  // the colours' rows and the mask's
    put16(out, 1);                                   // planes
    put16(out, 4);                                   // bits a pixel
    for (int field = 0; field < 6; ++field) {        // no compression, sizes and counts unset
        put32(out, 0);
    }
    for (const platform::Rgb& colour : platform::palette) {
        out.insert(out.end(), {colour.b, colour.g, colour.r, 0});
    }
    const std::vector<std::uint8_t> picture = icon_picture(size);
    const auto side = static_cast<std::size_t>(size);
    for (std::size_t y = side; y-- > 0;) {
        std::vector<std::uint8_t> row(row_bytes(size, 4), 0);
        for (std::size_t x = 0; x < side; ++x) {
            const auto colour = picture[y * side + x];
            row[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? colour << 4 : colour);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    out.insert(out.end(), row_bytes(size, 1) * side, 0);
}

}  // namespace

std::vector<std::uint8_t> ico_file(std::span<const int> sizes) {
    std::vector<std::uint8_t> out;
    put16(out, 0);
    put16(out, 1);  // an icon, not a cursor
    put16(out, static_cast<unsigned>(sizes.size()));
    std::size_t offset = directory_bytes + entry_bytes * sizes.size();
    for (const int size : sizes) {
        if (!drawable_size(size) || size > 256) {
            throw std::invalid_argument("no icon of " + std::to_string(size) + " pixels");
        }
        // 256 is written as 0, the byte's one value past 255.
        out.push_back(static_cast<std::uint8_t>(size % 256));
        out.push_back(static_cast<std::uint8_t>(size % 256));
        out.push_back(16);  // colours
        out.push_back(0);
        put16(out, 1);  // planes
        put16(out, 4);  // bits a pixel
        put32(out, bitmap_bytes(size));
        put32(out, offset);
        offset += bitmap_bytes(size);
    }
    for (const int size : sizes) {
        put_bitmap(out, size);
    }
    return out;
}

}  // namespace kubra::icon
