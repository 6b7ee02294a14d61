// png_reader.cpp -- a reader for the PNG and animated PNG files the runner writes
#include "png_reader.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace kubra::headless::test {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Bit by bit, so that it shares nothing with the encoder's table.
std::uint32_t slow_crc32(const std::uint8_t* data, std::size_t size) {
    // Starting from all ones and inverting at the end makes the checksum of no bytes 0.
    std::uint32_t c = 0xffffffff;
    for (std::size_t i = 0; i < size; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) {
            // The bracket is all ones when the low bit is set and zero otherwise, so the
            // polynomial is mixed in only when a 1 is shifted out: 2 becomes 1, but 1 becomes
            // 0xedb88320.
            c = (c >> 1) ^ (0xedb88320 & (0u - (c & 1)));
        }
    }
    return ~c;
}

// Reads big-endian numbers and byte runs from front to back. It holds a reference, so the bytes
// must outlive it. Each read goes through need() before it moves on, so at_ never passes the end
// and a short file throws.
class Cursor {
  public:
    Cursor(const Bytes& bytes) : bytes_(bytes) {}

    std::uint8_t u8() {
        need(1);
        return bytes_[at_++];
    }
    // The first byte read ends up highest: 00 00 01 40 gives 320.
    std::uint32_t u32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = (value << 8) | u8();
        }
        return value;
    }
    std::uint16_t u16() {
        // The high byte needs a statement of its own, because C++ doesn't fix which side of | is
        // evaluated first, and two u8() calls in one expression could swap the bytes.
        const std::uint8_t high = u8();
        return static_cast<std::uint16_t>(high << 8 | u8());
    }
    Bytes take(std::size_t n) {
        need(n);
        Bytes out(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                  bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
        at_ += n;
        return out;
    }
    // Gives a bare pointer without checking that anything is left. The caller must take() the
    // bytes before reading through it.
    const std::uint8_t* here() const { return bytes_.data() + at_; }
    bool done() const { return at_ == bytes_.size(); }

  private:
    void need(std::size_t n) const {
        // Subtracting can't wrap, since at_ is at most the size, whereas at_ + n could for a huge
        // n.
        if (bytes_.size() - at_ < n) {
            throw std::runtime_error("png: truncated");
        }
    }

    const Bytes& bytes_;
    std::size_t at_ = 0;
};

// Succeeds only if the stream holds exactly size bytes. The spare byte in the buffer catches a
// stream that is too long: one byte more fills it and makes out_size differ, and anything longer
// fails in uncompress.
Bytes inflate(const Bytes& z, std::size_t size) {
    Bytes out(size + 1);
    uLongf out_size = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &out_size, z.data(), static_cast<uLong>(z.size())) != Z_OK ||
        out_size != size) {
        throw std::runtime_error("png: the image data do not inflate to the picture's size");
    }
    out.resize(size);
    return out;
}

// Undoes the filters none, left and up, row by row.
Bytes unfilter(const Bytes& raw, std::size_t row_bytes, std::size_t rows, std::size_t bpp) {
    Bytes pixels;
    pixels.reserve(row_bytes * rows);
    for (std::size_t y = 0; y < rows; ++y) {
        // Each row in raw has its filter number in front, so rows lie row_bytes + 1 apart: with
        // 320 bytes to a row, row 2 starts at 642.
        const std::uint8_t filter = raw[y * (row_bytes + 1)];
        const std::uint8_t* line = raw.data() + y * (row_bytes + 1) + 1;
        const std::size_t start = pixels.size();
        for (std::size_t i = 0; i < row_bytes; ++i) {
            // Both neighbours come from the bytes already restored, not from raw, and count as 0
            // outside the picture. Left is a whole pixel back, so in true colour red is paired
            // with red.
            const std::uint8_t left = i >= bpp ? pixels[start + i - bpp] : 0;
            const std::uint8_t up = y > 0 ? pixels[start + i - row_bytes] : 0;
            if (filter > 2) {
                throw std::runtime_error("png: a filter beyond up");
            }
            const std::uint8_t base = filter == 1 ? left : filter == 2 ? up : 0;
            // The sum is meant to wrap at 256: 200 + 100 gives 44.
            pixels.push_back(static_cast<std::uint8_t>(line[i] + base));
        }
    }
    return pixels;
}

}  // namespace

// Walks the chunks up to IEND, checking each checksum and only gathering image data. The frames
// are inflated and laid over one another afterwards, when all their parts are joined.
DecodedPng decode_png(const Bytes& file) {
    Cursor in(file);
    const Bytes signature = in.take(8);
    if (signature != Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}) {
        throw std::runtime_error("png: bad signature");
    }
    DecodedPng png;
    struct Place {
        std::uint32_t x = 0, y = 0, width = 0, height = 0;
    };
    // Slot 0 belongs to IDAT and is there from the start, so a still picture needs no frame
    // control. For an animation, the same index means the same frame in frame_data, delays and
    // places.
    std::vector<Bytes> frame_data(1);
    std::vector<int> delays;
    std::vector<Place> places;
    std::uint32_t frame_count = 0;
    bool ended = false;
    while (!ended) {
        const std::uint32_t length = in.u32();
        // The checksum covers the type and the data but not the length, so the start is noted
        // before the cursor moves on.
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
            // The || operators run from left to right, so the three bytes are read in file order.
            if (header.u8() != 0 || header.u8() != 0 || header.u8() != 0) {
                throw std::runtime_error("png: unexpected compression, filter or interlace");
            }
        } else if (type == "PLTE") {
            for (std::size_t i = 0; i + 2 < data.size(); i += 3) {
                png.palette.push_back({data[i], data[i + 1], data[i + 2]});
            }
        } else if (type == "acTL") {
            frame_count = Cursor(data).u32();
        } else if (type == "fcTL") {
            Cursor control(data);
            control.u32();  // sequence number
            Place place;
            place.width = control.u32();
            place.height = control.u32();
            place.x = control.u32();
            place.y = control.u32();
            // The rectangle is tested against the size from IHDR, which must therefore come first.
            // The first frame has to fill the picture, as later ones only replace parts of it.
            if (place.width == 0 || place.height == 0 || place.x + place.width > png.width ||
                place.y + place.height > png.height ||
                (places.empty() && (place.width != png.width || place.height != png.height))) {
                throw std::runtime_error("png: a frame outside the picture");
            }
            places.push_back(place);
            const std::uint16_t numerator = control.u16();
            // With a denominator of 1000 the 16-bit numerator is itself the delay in milliseconds,
            // 65535 at most.
            if (control.u16() != 1000 || control.u8() != 0 || control.u8() != 0) {
                throw std::runtime_error(
                    "png: a delay not in milliseconds, or a disposal or blend");
            }
            delays.push_back(numerator);
            // The first frame control describes the picture in IDAT, which has its slot already.
            // Only later ones add a slot.
            if (delays.size() > 1) {
                frame_data.emplace_back();
            }
        } else if (type == "IDAT") {
            // One compressed stream may be split over several chunks, so the pieces are joined
            // before inflating.
            frame_data.front().insert(frame_data.front().end(), data.begin(), data.end());
        } else if (type == "fdAT") {
            frame_data.back().insert(frame_data.back().end(), data.begin() + 4, data.end());
        } else if (type == "IEND") {
            ended = true;
        }
    }
    if (!in.done()) {
        throw std::runtime_error("png: data after IEND");
    }
    if (png.bit_depth != 8 || (png.colour_type != 2 && png.colour_type != 3)) {
        throw std::runtime_error("png: not 8-bit indexed or true colour");
    }
    // A still picture has a count of 0 and no delays. In an animation the announced count must
    // match the frame controls found.
    if (frame_count != delays.size() || (frame_count == 0 && frame_data.size() != 1)) {
        throw std::runtime_error("png: frames and their count differ");
    }
    const std::size_t bpp = png.colour_type == 2 ? 3 : 1;
    // Lets the loop below treat a still picture as one frame that covers everything.
    if (places.empty()) {
        places.push_back({0, 0, png.width, png.height});
    }
    // Each frame's rectangle goes over the picture the frames before it left.
    Bytes canvas(std::size_t{png.width} * png.height * bpp);
    for (std::size_t i = 0; i < frame_data.size(); ++i) {
        const Place& place = places[i];
        const std::size_t row_bytes = std::size_t{place.width} * bpp;
        // The extra byte in each row is its filter number: 320 x 200 indexed pixels need 200 x 321
        // = 64,200 bytes.
        const Bytes raw = inflate(frame_data[i], std::size_t{place.height} * (row_bytes + 1));
        const Bytes part = unfilter(raw, row_bytes, place.height, bpp);
        for (std::size_t y = 0; y < place.height; ++y) {
            // For a frame at x 300, y 7 in an indexed picture 320 wide, the first row goes to (7 x
            // 320 + 300) x 1 = 2540.
            std::copy_n(part.begin() + static_cast<std::ptrdiff_t>(y * row_bytes), row_bytes,
                        canvas.begin() + static_cast<std::ptrdiff_t>(
                                             ((place.y + y) * png.width + place.x) * bpp));
        }
        if (i == 0) {
            png.pixels = canvas;
        }
        // A still picture has no delays, so indexing them would run past the end. Its frames stay
        // empty.
        if (frame_count > 0) {
            png.frames.push_back({canvas, delays[i]});
        }
    }
    return png;
}

DecodedPng read_png(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("png: cannot open " + path);
    }
    // The empty braces stand for the end-of-stream iterator, so the whole file is read.
    return decode_png(Bytes(std::istreambuf_iterator<char>(file), {}));
}

}  // namespace kubra::headless::test
