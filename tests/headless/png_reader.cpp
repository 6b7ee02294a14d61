// png_reader.cpp -- a reader for stored-block indexed PNG files, with its own checksums
#include "png_reader.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace kubra::headless::test {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Bit by bit, so that it shares nothing with the encoder's table.
std::uint32_t slow_crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t c = 0xffffffff;
    for (std::size_t i = 0; i < size; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) {
            c = (c >> 1) ^ (0xedb88320 & (0u - (c & 1)));
        }
    }
    return ~c;
}

std::uint32_t slow_adler32(const Bytes& data) {
    std::uint64_t a = 1;
    std::uint64_t b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return static_cast<std::uint32_t>((b << 16) | a);
}

class Cursor {
  public:
    Cursor(const Bytes& bytes) : bytes_(bytes) {}

    std::uint8_t u8() {
        need(1);
        return bytes_[at_++];
    }
    std::uint32_t u32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = (value << 8) | u8();
        }
        return value;
    }
    std::uint16_t u16_little() {
        const std::uint8_t low = u8();
        return static_cast<std::uint16_t>(low | (u8() << 8));
    }
    Bytes take(std::size_t n) {
        need(n);
        Bytes out(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                  bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
        at_ += n;
        return out;
    }
    const std::uint8_t* here() const { return bytes_.data() + at_; }
    bool done() const { return at_ == bytes_.size(); }

  private:
    void need(std::size_t n) const {
        if (bytes_.size() - at_ < n) {
            throw std::runtime_error("png: truncated");
        }
    }

    const Bytes& bytes_;
    std::size_t at_ = 0;
};

Bytes inflate_stored(const Bytes& z) {
    Cursor in(z);
    const std::uint8_t cmf = in.u8();
    const std::uint8_t flg = in.u8();
    if ((cmf & 0x0f) != 8 || ((cmf << 8) | flg) % 31 != 0 || (flg & 0x20) != 0) {
        throw std::runtime_error("png: bad zlib header");
    }
    Bytes out;
    for (bool last = false; !last;) {
        const std::uint8_t header = in.u8();
        if ((header & 0x06) != 0) {
            throw std::runtime_error("png: not a stored block");
        }
        last = (header & 1) != 0;
        const std::uint16_t len = in.u16_little();
        const std::uint16_t nlen = in.u16_little();
        if (static_cast<std::uint16_t>(~nlen) != len) {
            throw std::runtime_error("png: bad stored block length");
        }
        const Bytes block = in.take(len);
        out.insert(out.end(), block.begin(), block.end());
    }
    if (in.u32() != slow_adler32(out)) {
        throw std::runtime_error("png: bad adler-32");
    }
    if (!in.done()) {
        throw std::runtime_error("png: data after the zlib stream");
    }
    return out;
}

}  // namespace

DecodedPng decode_png(const Bytes& file) {
    Cursor in(file);
    const Bytes signature = in.take(8);
    if (signature != Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}) {
        throw std::runtime_error("png: bad signature");
    }
    DecodedPng png;
    Bytes z;
    bool ended = false;
    while (!ended) {
        const std::uint32_t length = in.u32();
        const std::uint8_t* typed = in.here();
        const Bytes type_bytes = in.take(4);
        const std::string type(type_bytes.begin(), type_bytes.end());
        const Bytes data = in.take(length);
        if (in.u32() != slow_crc32(typed, 4 + length)) {
            throw std::runtime_error("png: bad crc in " + type);
        }
        if (type == "IHDR") {
            Cursor header(data);
            png.width = header.u32();
            png.height = header.u32();
            png.bit_depth = header.u8();
            png.colour_type = header.u8();
            if (header.u8() != 0 || header.u8() != 0 || header.u8() != 0) {
                throw std::runtime_error("png: unexpected compression, filter or interlace");
            }
        } else if (type == "PLTE") {
            for (std::size_t i = 0; i + 2 < data.size(); i += 3) {
                png.palette.push_back({data[i], data[i + 1], data[i + 2]});
            }
        } else if (type == "IDAT") {
            z.insert(z.end(), data.begin(), data.end());
        } else if (type == "IEND") {
            ended = true;
        }
    }
    if (!in.done()) {
        throw std::runtime_error("png: data after IEND");
    }
    const Bytes raw = inflate_stored(z);
    if (png.bit_depth != 8 || raw.size() != std::size_t{png.height} * (png.width + 1)) {
        throw std::runtime_error("png: unexpected image size");
    }
    for (std::size_t row = 0; row < png.height; ++row) {
        const auto line = raw.begin() + static_cast<std::ptrdiff_t>(row * (png.width + 1));
        if (*line != 0) {
            throw std::runtime_error("png: filter other than none");
        }
        png.pixels.insert(png.pixels.end(), line + 1, line + 1 + png.width);
    }
    return png;
}

DecodedPng read_png(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("png: cannot open " + path);
    }
    return decode_png(Bytes(std::istreambuf_iterator<char>(file), {}));
}

}  // namespace kubra::headless::test
