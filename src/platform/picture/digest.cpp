// digest.cpp -- FNV-1a over a page, whole or from the rows met before
#include "platform/picture/digest.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <span>

namespace kubra::picture {

namespace {

constexpr std::uint64_t fnv_offset = 0xcbf29ce484222325;
constexpr std::uint64_t fnv_prime = 0x100000001b3;
constexpr std::size_t row_bytes = platform::screen_width;
constexpr std::size_t row_words = row_bytes / 8;

// The places of the look-up, never more than half of them taken.
constexpr int place_bits = 11;
constexpr std::size_t places = std::size_t{1} << place_bits;
static_assert(places >= 2 * PageDigester::rows_kept);
static_assert(PageDigester::rows_kept < std::numeric_limits<std::uint16_t>::max());
// Room for every row of a page to be new.
static_assert(PageDigester::rows_kept >= platform::screen_height);

constexpr std::uint64_t power(std::uint64_t base, std::size_t exponent) {
    std::uint64_t result = 1;
    for (std::size_t i = 0; i < exponent; ++i) {
        result *= base;
    }
    return result;
}

constexpr std::uint64_t prime_per_row = power(fnv_prime, row_bytes);

std::uint64_t fnv1a(std::uint64_t hash, std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) {
        hash ^= byte;
        hash *= fnv_prime;
    }
    return hash;
}

// Where to look for a row among those kept, or 0 when a byte of it is 16 or more (such a row
// is not kept). Rows that differ may share a key. With every byte below 16, two words fit
// into one without loss; the words are weighed by odd numbers apart, so that a sprite moved
// along a row gives another key, and the products are independent of each other, which keeps
// this quick.
std::uint64_t row_key(const std::uint8_t* row) {
    constexpr std::uint64_t weight = 0x9E3779B97F4A7C15;
    constexpr std::uint64_t high_bits = 0xF0F0F0F0F0F0F0F0;
    std::uint64_t key = 0;
    std::uint64_t all_bits = 0;
    for (std::size_t i = 0; i < row_words / 2; ++i) {
        std::uint64_t left = 0;
        std::uint64_t right = 0;
        std::memcpy(&left, row + 16 * i, 8);
        std::memcpy(&right, row + 16 * i + 8, 8);
        all_bits |= left | right;
        key += (left | right << 4) * (weight + 2 * i);
    }
    if ((all_bits & high_bits) != 0) {
        return 0;
    }
    key ^= key >> 31;
    return key * weight | 1;
}

}  // namespace

std::uint64_t page_digest(const platform::Page& page) {
    return fnv1a(fnv_offset, page);
}

std::uint64_t PageDigester::digest(const platform::Page& page, const platform::PageRows& changed) {
    platform::PageRows rows = changed;
    if (!started_ || known_.size() > rows_kept - platform::screen_height) {
        forget_rows();
        rows = platform::PageRows::all();
        started_ = true;
    }
    int first = platform::screen_height;
    rows.for_each([&](int r) {
        first = std::min(first, r);
        const std::uint8_t* const bytes = page.data() + static_cast<std::size_t>(r) * row_bytes;
        std::uint16_t& row = rows_[static_cast<std::size_t>(r)];
        row = changed_row(bytes, row);
    });
    if (first == platform::screen_height) {
        return digest_;
    }
    std::uint64_t hash = first == 0 ? fnv_offset : before_row_[static_cast<std::size_t>(first)];
    // The low four bits go ahead of the rest: the next ones come from a table, not from
    // the multiplication.
    auto low = static_cast<std::size_t>(hash & 15);
    for (auto r = static_cast<std::size_t>(first); r < rows_.size(); ++r) {
        before_row_[r] = hash;
        if (rows_[r] == 0) {
            hash = fnv1a(hash, {page.data() + r * row_bytes, row_bytes});
            low = static_cast<std::size_t>(hash & 15);
        } else {
            const KnownRow& known = known_[rows_[r] - 1u];
            hash = hash * prime_per_row + known.rest[low];
            low = static_cast<std::size_t>(known.next_lows >> (4 * low) & 15);
        }
    }
    digest_ = hash;
    return hash;
}

std::uint16_t PageDigester::changed_row(const std::uint8_t* bytes, std::uint16_t before) {
    if (before != 0) {
        for (const std::uint16_t follower : known_[before - 1u].followers) {
            if (follower != 0 &&
                std::memcmp(known_[follower - 1u].bytes.data(), bytes, row_bytes) == 0) {
                return follower;
            }
        }
    }
    const std::uint64_t key = row_key(bytes);
    if (key == 0) {
        return 0;
    }
    const std::uint16_t row = known_row(bytes, key);
    if (before != 0) {
        // Looked up again: known_row may have moved known_.
        std::array<std::uint16_t, 2>& followers = known_[before - 1u].followers;
        followers = {row, followers[0]};
    }
    return row;
}

std::uint16_t PageDigester::known_row(const std::uint8_t* bytes, std::uint64_t key) {
    auto at = static_cast<std::size_t>(key >> (64 - place_bits));
    for (; places_[at] != 0; at = (at + 1) % places) {
        const KnownRow& known = known_[places_[at] - 1u];
        if (known.key == key && std::memcmp(known.bytes.data(), bytes, row_bytes) == 0) {
            return places_[at];
        }
    }
    // Met for the first time: R for all sixteen values at once, sixteen hashes side by side.
    KnownRow& row = known_.emplace_back();
    std::memcpy(row.bytes.data(), bytes, row_bytes);
    row.key = key;
    std::array<std::uint64_t, 16> hash{};
    for (std::size_t low = 0; low < hash.size(); ++low) {
        hash[low] = low;
    }
    for (std::size_t i = 0; i < row_bytes; ++i) {
        for (std::uint64_t& h : hash) {
            h = (h ^ bytes[i]) * fnv_prime;
        }
    }
    row.next_lows = 0;
    for (std::size_t low = 0; low < hash.size(); ++low) {
        row.rest[low] = hash[low] - low * prime_per_row;
        row.next_lows |= (hash[low] & 15) << (4 * low);
    }
    places_[at] = static_cast<std::uint16_t>(known_.size());
    return places_[at];
}

void PageDigester::forget_rows() {
    known_.clear();
    places_.assign(places, 0);
    rows_.fill(0);
}

}  // namespace kubra::picture
