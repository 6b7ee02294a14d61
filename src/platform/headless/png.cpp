// png.cpp -- a minimal indexed-colour PNG encoder
#include "platform/headless/png.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/headless/output_file.h"
#include "platform/palette.h"

namespace kubra::headless {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::array<std::uint32_t, 256> make_crc_table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) != 0 ? 0xedb88320 ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> crc_table = make_crc_table();

void put_u32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void put_chunk(Bytes& out, std::string_view type, const Bytes& data) {
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typed_from = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    put_u32(out, crc32(std::span(out).subspan(typed_from)));
}

// Each row behind filter type 0 (none), wrapped in a zlib stream of stored blocks.
Bytes image_data(int width, int height, std::span<const std::uint8_t> pixels) {
    Bytes raw;
    raw.reserve(static_cast<std::size_t>((width + 1) * height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const auto row =
            pixels.subspan(static_cast<std::size_t>(y * width), static_cast<std::size_t>(width));
        raw.insert(raw.end(), row.begin(), row.end());
    }

    constexpr std::size_t largest_block = 65535;
    Bytes z = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary
    for (std::size_t from = 0; from < raw.size(); from += largest_block) {
        const std::size_t length = std::min(largest_block, raw.size() - from);
        const bool last = from + length == raw.size();
        const auto len = static_cast<std::uint16_t>(length);
        const auto nlen = static_cast<std::uint16_t>(~len);
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(len));
        z.push_back(static_cast<std::uint8_t>(len >> 8));
        z.push_back(static_cast<std::uint8_t>(nlen));
        z.push_back(static_cast<std::uint8_t>(nlen >> 8));
        const auto block = raw.begin() + static_cast<std::ptrdiff_t>(from);
        z.insert(z.end(), block, block + static_cast<std::ptrdiff_t>(length));
    }
    put_u32(z, adler32(raw));
    return z;
}

}  // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t c = 0xffffffff;
    for (const std::uint8_t byte : bytes) {
        c = crc_table[(c ^ byte) & 0xff] ^ (c >> 8);
    }
    return c ^ 0xffffffff;
}

std::uint32_t adler32(std::span<const std::uint8_t> bytes) {
    constexpr std::uint32_t modulus = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : bytes) {
        a = (a + byte) % modulus;
        b = (b + a) % modulus;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> encode_png(const platform::Page& page) {
    return encode_png(platform::screen_width, platform::screen_height, page);
}

void write_png(const std::string& path, const platform::Page& page) {
    write_png(path, platform::screen_width, platform::screen_height, page);
}

std::vector<std::uint8_t> encode_png(int width, int height, std::span<const std::uint8_t> pixels) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

    Bytes header;
    put_u32(header, static_cast<std::uint32_t>(width));
    put_u32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(),
                  {8, 3, 0, 0, 0});  // 8 bits, indexed, deflate, no filter, no interlace
    put_chunk(png, "IHDR", header);

    Bytes colours;
    for (const platform::Rgb& rgb : platform::palette) {
        colours.insert(colours.end(), {rgb.r, rgb.g, rgb.b});
    }
    put_chunk(png, "PLTE", colours);

    put_chunk(png, "IDAT", image_data(width, height, pixels));
    put_chunk(png, "IEND", {});
    return png;
}

void write_png(const std::string& path, int width, int height,
               std::span<const std::uint8_t> pixels) {
    write_file(path, encode_png(width, height, pixels));
}

}  // namespace kubra::headless
