// png.cpp -- a small PNG and animated PNG encoder
#include "platform/headless/png.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "platform/palette.h"

namespace kubra::headless {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Not zlib: emscripten's port downloads it, and Debian's emscripten has no built libz to link.

constexpr std::array<std::uint32_t, 256> make_crc_table() {
    // Each entry is its index put through eight steps of the CRC's bitwise division, lowest bit
    // first, with 0xedb88320 as the bit-reversed polynomial. crc32 can then take a whole byte with
    // one lookup.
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

void put_u16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

// The length counts the data alone, while the CRC covers the type and the data. The start is kept
// as an index because the inserts may move the buffer. An empty chunk such as IEND has length 0
// and a CRC over its four letters.
void put_chunk(Bytes& out, std::string_view type, const Bytes& data) {
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typed_from = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    put_u32(out, crc32(std::span(out).subspan(typed_from)));
}

// Bits into bytes, the lowest bit first, as deflate packs them.
class BitWriter {
  public:
    // Bytes go straight into the caller's buffer, which must outlive the writer. Up to seven bits
    // wait in byte_, so nothing else may be appended to that buffer until flush has run.
    explicit BitWriter(Bytes& out) : out_(out) {}
    void bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            bit((value >> i) & 1);
        }
    }
    // Huffman codes go with their first bit the highest.
    void code(std::uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            bit((value >> i) & 1);
        }
    }
    // Pads a part-filled byte with zero bits at its high end. On a byte boundary it does nothing,
    // so an extra call adds no stray byte.
    void flush() {
        if (filled_ > 0) {
            out_.push_back(byte_);
            byte_ = 0;
            filled_ = 0;
        }
    }

  private:
    void bit(std::uint32_t b) {
        // filled_ is 0 to 7 here, so the new bit lands just above those already held.
        byte_ = static_cast<std::uint8_t>(byte_ | b << filled_);
        if (++filled_ == 8) {
            flush();
        }
    }
    Bytes& out_;
    std::uint8_t byte_ = 0;
    int filled_ = 0;
};

// The fixed literal/length code of deflate.
void put_symbol(BitWriter& out, int symbol) {
    // The four ranges differ in code length as well as in value: 65 becomes 0x71 in 8 bits, 200
    // becomes 0x1c8 in 9 bits, and the end-of-block symbol 256 becomes seven zero bits.
    if (symbol < 144) {
        out.code(static_cast<std::uint32_t>(0x30 + symbol), 8);
    } else if (symbol < 256) {
        out.code(static_cast<std::uint32_t>(0x190 + symbol - 144), 9);
    } else if (symbol < 280) {
        out.code(static_cast<std::uint32_t>(symbol - 256), 7);
    } else {
        out.code(static_cast<std::uint32_t>(0xc0 + symbol - 280), 8);
    }
}

// Entry i belongs to symbol 257 + i and is the shortest length that symbol stands for;
// length_extra says how many further bits carry the distance above it. The two tables must stay in
// step.
constexpr std::array<int, 29> length_base{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                          15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                          67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> length_extra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// A repeat of the byte before, `length` times (3-258): a length code and distance 1.
void put_repeat(BitWriter& out, int length) {
    // Searches down from the longest for the last base not above the length, which ends within the
    // table because length is at least 3. A length of 20 stops at base 19, entry 12: symbol 269,
    // then the remainder 1 in two extra bits.
    std::size_t code = length_base.size() - 1;
    while (length_base[code] > length) {
        --code;
    }
    put_symbol(out, 257 + static_cast<int>(code));
    out.bits(static_cast<std::uint32_t>(length - length_base[code]), length_extra[code]);
    out.code(0, 5);  // distance code 0: one byte back
}

// One final block with the fixed codes, in a zlib stream.
Bytes deflate(const Bytes& raw) {
    Bytes z = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary
    BitWriter out(z);
    out.bits(1, 1);  // the last block
    out.bits(1, 2);  // fixed Huffman codes
    std::size_t i = 0;
    while (i < raw.size()) {
        // The first byte has none before it to repeat, so it is always a literal. Later, five
        // equal bytes in a row come out as one literal and a repeat of 4. Runs under three stay
        // literals because 3 is the shortest length the format can express, and 258 the longest.
        if (i > 0) {
            std::size_t run = 0;
            while (run < 258 && i + run < raw.size() && raw[i + run] == raw[i - 1]) {
                ++run;
            }
            if (run >= 3) {
                put_repeat(out, static_cast<int>(run));
                i += run;
                continue;
            }
        }
        put_symbol(out, raw[i]);
        ++i;
    }
    put_symbol(out, 256);  // end of block
    // The last bits must reach z before the checksum is appended to it directly. The checksum is
    // taken over the raw bytes, not the compressed ones.
    out.flush();
    put_u32(z, adler32(raw));
    return z;
}

std::size_t bytes_per_pixel(const Image& image) {
    return image.true_colour ? 3 : 1;
}

Bytes header_of(const Image& image) {
    Bytes header;
    put_u32(header, static_cast<std::uint32_t>(image.width));
    put_u32(header, static_cast<std::uint32_t>(image.height));
    // 8 bits, indexed or true colour, deflate, filters of type 0, no interlace
    header.insert(header.end(), {8, static_cast<std::uint8_t>(image.true_colour ? 2 : 3), 0, 0, 0});
    return header;
}

Bytes palette_chunk() {
    Bytes colours;
    for (const platform::Rgb& rgb : platform::palette) {
        colours.insert(colours.end(), {rgb.r, rgb.g, rgb.b});
    }
    return colours;
}

void check(const Image& image) {
    // The signs are tested before the sides are cast to unsigned, where a negative one would turn
    // huge. The exact size match is what lets image_data and changed_part index rows without
    // further bounds checks.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) *
                                   static_cast<std::size_t>(image.height) *
                                   bytes_per_pixel(image)) {
        throw std::invalid_argument("an image whose pixels do not fill its size");
    }
}

Bytes start_png(const Image& image) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    put_chunk(png, "IHDR", header_of(image));
    // An indexed picture needs its palette before the image data; a true colour one carries its
    // colours in the pixels.
    if (!image.true_colour) {
        put_chunk(png, "PLTE", palette_chunk());
    }
    return png;
}

}  // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    // The register starts as all ones and is inverted at the end, as PNG's CRC demands; an empty
    // input gives 0.
    std::uint32_t c = 0xffffffff;
    for (const std::uint8_t byte : bytes) {
        c = crc_table[(c ^ byte) & 0xff] ^ (c >> 8);
    }
    return c ^ 0xffffffff;
}

std::uint32_t adler32(std::span<const std::uint8_t> bytes) {
    constexpr std::uint32_t modulus = 65521;
    // Both sums stay below the modulus and so fit 16 bits each. No bytes give 1; the single byte 5
    // gives a = 6 and b = 6, hence 0x00060006.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : bytes) {
        a = (a + byte) % modulus;
        b = (b + a) % modulus;
    }
    return (b << 16) | a;
}

// Each row behind whichever of the filters none (0), left (1) and up (2) leaves the smallest
// sum of its bytes taken as signed: the usual guess at what deflates best.
Bytes image_data(const Image& image) {
    check(image);
    const std::size_t bpp = bytes_per_pixel(image);
    const std::size_t row_bytes = static_cast<std::size_t>(image.width) * bpp;
    Bytes raw;
    raw.reserve((row_bytes + 1) * static_cast<std::size_t>(image.height));
    // The three candidate rows are sized once and overwritten for each row of the picture.
    std::array<Bytes, 3> filtered;
    for (Bytes& f : filtered) {
        f.resize(row_bytes);
    }
    for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
        const std::uint8_t* row = image.pixels.data() + y * row_bytes;
        const std::uint8_t* above = y > 0 ? row - row_bytes : nullptr;
        std::array<long, 3> cost{};
        for (std::size_t i = 0; i < row_bytes; ++i) {
            // Left means the same channel of the pixel before, so the step back is bpp bytes, not
            // one. Neighbours outside the picture count as 0, as the filters define it.
            const std::uint8_t left = i >= bpp ? row[i - bpp] : 0;
            const std::uint8_t up = above != nullptr ? above[i] : 0;
            filtered[0][i] = row[i];
            // Differences wrap modulo 256, which the decoder undoes by adding. A byte of 2 with 5
            // to its left becomes 253, which the cost below reads as -3 and counts as 3.
            filtered[1][i] = static_cast<std::uint8_t>(row[i] - left);
            filtered[2][i] = static_cast<std::uint8_t>(row[i] - up);
            for (std::size_t f = 0; f < 3; ++f) {
                cost[f] += std::abs(static_cast<std::int8_t>(filtered[f][i]));
            }
        }
        // min_element returns the first of equal costs, so a tie goes to the lower filter number.
        // The index doubles as the filter type byte that PNG wants ahead of the row. A row equal
        // to the one above costs 0 with filter 2 and becomes all zeros, which deflate packs well.
        const auto best =
            static_cast<std::size_t>(std::min_element(cost.begin(), cost.end()) - cost.begin());
        raw.push_back(static_cast<std::uint8_t>(best));
        raw.insert(raw.end(), filtered[best].begin(), filtered[best].end());
    }
    return deflate(raw);
}

std::vector<std::uint8_t> encode_png(const Image& image) {
    check(image);
    Bytes png = start_png(image);
    put_chunk(png, "IDAT", image_data(image));
    put_chunk(png, "IEND", {});
    return png;
}

std::vector<std::uint8_t> encode_png(int width, int height, std::span<const std::uint8_t> pixels) {
    // The pixels are copied into an indexed Image, so a span that does not match the size is
    // refused by check with std::invalid_argument.
    return encode_png(Image{width, height, false, {pixels.begin(), pixels.end()}});
}

std::vector<std::uint8_t> encode_png(const platform::Page& page) {
    return encode_png(platform::screen_width, platform::screen_height, page);
}

void write_png(const std::string& path, int width, int height,
               std::span<const std::uint8_t> pixels) {
    // The encoding is finished before write_file is called, so a bad size throws before the path
    // is touched.
    output::write_file(path, encode_png(width, height, pixels));
}

// acTL gives the number of frames and plays (0: for ever); each frame's fcTL its size and
// delay, the first frame's data in IDAT and the others' in fdAT, all numbered in one sequence.
// A frame's delay is held in 16 bits of milliseconds, 65.535 s at most. A frame shown longer
// is written as several, each the same rectangle drawn again over itself, with delays that add
// up to its own: deliberately so, and not in a coarser unit of time, which would round it, so
// that the animation keeps its length to the millisecond.
std::vector<std::uint8_t> encode_animated_png(const Image& kind,
                                              const std::vector<AnimationFrame>& frames) {
    if (frames.empty()) {
        throw std::invalid_argument("an animation without frames");
    }
    constexpr int longest_delay_ms = 65535;
    const auto pieces = [](const AnimationFrame& frame) {
        // Division rounded up, but never below one, so a frame without delay is still written.
        // 65535 ms gives one piece; 100000 ms gives two, of 65535 and 34465 ms.
        return std::max(1, (std::max(frame.delay_ms, 0) + longest_delay_ms - 1) / longest_delay_ms);
    };
    // acTL stands ahead of the frames, so the pieces have to be counted in a pass of their own.
    std::uint32_t written_frames = 0;
    for (const AnimationFrame& frame : frames) {
        written_frames += static_cast<std::uint32_t>(pieces(frame));
    }
    // Only the size and colour kind of `kind` are used; its pixels are not read.
    Bytes png = start_png(kind);
    Bytes control;
    put_u32(control, written_frames);
    put_u32(control, 0);
    put_chunk(png, "acTL", control);
    std::uint32_t sequence = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const AnimationFrame& frame = frames[i];
        // The first frame must cover the whole picture because its data goes into IDAT, which the
        // header's size describes. The empty frame changed_part gives for equal pictures is
        // refused too, its width being 0, so callers must leave it out.
        if (frame.x < 0 || frame.y < 0 || frame.width <= 0 || frame.height <= 0 ||
            frame.x + frame.width > kind.width || frame.y + frame.height > kind.height ||
            (i == 0 && (frame.width != kind.width || frame.height != kind.height))) {
            throw std::invalid_argument("an animation frame outside the picture");
        }
        int delay_left = std::max(frame.delay_ms, 0);
        for (int piece = 0; piece < pieces(frame); ++piece) {
            const int delay_ms = std::min(delay_left, longest_delay_ms);
            delay_left -= delay_ms;
            Bytes frame_control;
            put_u32(frame_control, sequence++);
            put_u32(frame_control, static_cast<std::uint32_t>(frame.width));
            put_u32(frame_control, static_cast<std::uint32_t>(frame.height));
            put_u32(frame_control, static_cast<std::uint32_t>(frame.x));
            put_u32(frame_control, static_cast<std::uint32_t>(frame.y));
            put_u16(frame_control, static_cast<std::uint32_t>(delay_ms));
            // The delay is a fraction of a second; this denominator makes the number before it
            // milliseconds.
            put_u16(frame_control, 1000);
            frame_control.push_back(0);  // dispose: none
            frame_control.push_back(0);  // blend: source
            put_chunk(png, "fcTL", frame_control);
            // IDAT takes no sequence number, while fdAT takes one after its fcTL's: the first
            // piece uses 0, the second uses 1 for fcTL and 2 for fdAT.
            if (i == 0 && piece == 0) {
                put_chunk(png, "IDAT", frame.data);
            } else {
                Bytes frame_data;
                put_u32(frame_data, sequence++);
                frame_data.insert(frame_data.end(), frame.data.begin(), frame.data.end());
                put_chunk(png, "fdAT", frame_data);
            }
        }
    }
    put_chunk(png, "IEND", {});
    return png;
}

AnimationFrame changed_part(const Image& before, const Image& after) {
    check(before);
    check(after);
    const std::size_t bpp = bytes_per_pixel(after);
    const auto width = static_cast<std::size_t>(after.width);
    // The bounds start inside out, so the first differing pixel sets all four, and right stays -1
    // if there is none. `before` is read at offsets worked out from `after`, which is why both
    // must share size and kind.
    int left = after.width;
    int right = -1;
    int top = after.height;
    int bottom = -1;
    for (int y = 0; y < after.height; ++y) {
        for (int x = 0; x < after.width; ++x) {
            const std::size_t at =
                (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * bpp;
            // Compares all bytes of the pixel, so a change in one channel is enough.
            if (!std::equal(after.pixels.begin() + static_cast<std::ptrdiff_t>(at),
                            after.pixels.begin() + static_cast<std::ptrdiff_t>(at + bpp),
                            before.pixels.begin() + static_cast<std::ptrdiff_t>(at))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    AnimationFrame part;
    if (right < 0) {
        return part;
    }
    // The bounds are inclusive, hence the added 1: columns 10 to 14 make a width of 5.
    Image rectangle{right - left + 1, bottom - top + 1, after.true_colour, {}};
    for (int y = top; y <= bottom; ++y) {
        const auto from =
            after.pixels.begin() +
            static_cast<std::ptrdiff_t>(
                (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(left)) * bpp);
        rectangle.pixels.insert(
            rectangle.pixels.end(), from,
            from + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(rectangle.width) * bpp));
    }
    part.x = left;
    part.y = top;
    part.width = rectangle.width;
    part.height = rectangle.height;
    // The rectangle is filtered as a picture of its own, so its edges take no neighbours from
    // outside it. delay_ms stays 0 for the caller to set.
    part.data = image_data(rectangle);
    return part;
}

}  // namespace kubra::headless
