// digest.h -- the fingerprint of a page that traces carry and the browser page reports
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/machine.h"

namespace kubra::picture {

// 64-bit FNV-1a over the page's 64,000 colour numbers, one byte each, row by row from (0, 0).
std::uint64_t page_digest(const platform::Page& page);

// The same digest for a run of pages of which each differs from the one before in a few
// places, as the game's pictures do; the values are page_digest's, bit for bit.
//
// With every byte below 16, FNV-1a's xor touches only the low four bits of the hash, so a
// stretch of n bytes turns a hash h into h * prime^n + R(h mod 16), where R depends only on
// the stretch's bytes and those four bits. R is kept for each row of the page, and for each
// 32-byte segment of a row, for each of the sixteen values as they are met; it is worked out
// again only where the bytes have changed. A row with a byte of 16 or more is hashed byte by
// byte.
class PageDigester {
  public:
    std::uint64_t digest(const platform::Page& page);

    static constexpr std::size_t segment_bytes = 32;
    static constexpr std::size_t segments_per_row = platform::screen_width / segment_bytes;

  private:
    struct Rests {
        std::uint16_t known = 0;  // bit s: rest[s] holds R(s)
        std::array<std::uint64_t, 16> rest{};
    };
    struct Row {
        bool narrow = true;  // every byte below 16
        Rests rests;
        std::array<Rests, segments_per_row> segments;
    };

    void refresh_row(std::size_t r, const std::uint8_t* row);
    std::uint64_t row_rest(std::size_t r, std::size_t low);

    platform::Page last_{};  // the page the cached rests belong to
    std::array<Row, platform::screen_height> rows_{};
};

}  // namespace kubra::picture
