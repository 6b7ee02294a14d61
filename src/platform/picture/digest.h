// digest.h -- the fingerprint of a page that traces carry and the browser page reports
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/machine.h"

namespace kubra::picture {

// 64-bit FNV-1a over the page's 64,000 colour numbers, one byte each, row by row from (0, 0).
std::uint64_t page_digest(const platform::Page& page);

// The same digest for a run of pages of which each differs from the one before in a few
// rows, as the game's pictures do; the values are page_digest's, bit for bit.
//
// With every byte below 16, FNV-1a's xor touches only the low four bits of the hash, so a
// row turns a hash h into h * prime^320 + R(h mod 16), where R depends only on the row's
// bytes and those four bits. The sixteen values of R are worked out once for each row met,
// and kept by its bytes: a sprite that comes back to where it was brings back rows met
// before (level one's ten hours show 321 different rows). A page then costs a look-up for
// each row changed and a multiplication for each row below the first of them. A row with a
// byte of 16 or more is hashed byte by byte. A changed row is first held against the rows that
// came after the one it replaces before (an enemy that walks on or back), which costs a
// comparison instead of the look-up.
class PageDigester {
  public:
    // `changed` holds every row in which the page may differ from the one given before
    // (every row at the first call); the other rows are not looked at.
    std::uint64_t digest(const platform::Page& page,
                         const platform::PageRows& changed = platform::PageRows::all());

    // How many different rows are kept; once more are met, all are forgotten and met anew.
    static constexpr std::size_t rows_kept = 1024;

  private:
    static constexpr std::size_t row_bytes = platform::screen_width;

    // A row's bytes, R for each of the sixteen values of h mod 16, and the four low bits of
    // the hash after the row for each of them, four bits each; and the last two rows that
    // took its place on the page, 1 + their index into known_ (0 for none).
    struct KnownRow {
        std::array<std::uint8_t, row_bytes> bytes;
        std::uint64_t key;
        std::array<std::uint64_t, 16> rest;
        std::uint64_t next_lows;
        std::array<std::uint16_t, 2> followers;
    };

    // The kept row a changed row of the page is, or 0 when it is hashed byte by byte; `before`
    // is the kept row that stood there (0 for none).
    std::uint16_t changed_row(const std::uint8_t* bytes, std::uint16_t before);

    // The kept row with these bytes, which are all below 16, and this key, found or added.
    std::uint16_t known_row(const std::uint8_t* bytes, std::uint64_t key);
    void forget_rows();

    std::vector<KnownRow> known_;
    // Open addressing by key: 0 for an empty place, else 1 + an index into known_.
    std::vector<std::uint16_t> places_;
    // For each row of the page, 1 + its index into known_, or 0 when it is hashed byte by byte.
    std::array<std::uint16_t, platform::screen_height> rows_{};
    // The hash before each row in the last digest: the rows above the first row changed
    // hash to the same.
    std::array<std::uint64_t, platform::screen_height> before_row_{};
    std::uint64_t digest_ = 0;  // of the last page
    bool started_ = false;
};

}  // namespace kubra::picture
