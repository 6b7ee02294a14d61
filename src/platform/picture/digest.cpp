// digest.cpp -- FNV-1a over a page, whole or row by row from a cache
#include "platform/picture/digest.h"

#include <cstddef>
#include <cstring>
#include <span>

namespace kubra::picture {

namespace {

constexpr std::uint64_t fnv_offset = 0xcbf29ce484222325;
constexpr std::uint64_t fnv_prime = 0x100000001b3;
constexpr std::size_t row_bytes = platform::screen_width;

constexpr std::uint64_t power(std::uint64_t base, std::size_t exponent) {
    std::uint64_t result = 1;
    for (std::size_t i = 0; i < exponent; ++i) {
        result *= base;
    }
    return result;
}

constexpr std::uint64_t prime_per_row = power(fnv_prime, row_bytes);
constexpr std::uint64_t prime_per_segment = power(fnv_prime, PageDigester::segment_bytes);

std::uint64_t fnv1a(std::uint64_t hash, std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) {
        hash ^= byte;
        hash *= fnv_prime;
    }
    return hash;
}

}  // namespace

std::uint64_t page_digest(const platform::Page& page) {
    return fnv1a(fnv_offset, page);
}

std::uint64_t PageDigester::digest(const platform::Page& page) {
    std::uint64_t hash = fnv_offset;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const std::uint8_t* const row = page.data() + r * row_bytes;
        if (std::memcmp(row, last_.data() + r * row_bytes, row_bytes) != 0) {
            refresh_row(r, row);
        }
        Row& cache = rows_[r];
        if (!cache.narrow) {
            hash = fnv1a(hash, {row, row_bytes});
            continue;
        }
        const auto low = static_cast<std::size_t>(hash & 15);
        if ((cache.rests.known >> low & 1) == 0) {
            cache.rests.rest[low] = row_rest(r, low);
            cache.rests.known = static_cast<std::uint16_t>(cache.rests.known | 1u << low);
        }
        hash = hash * prime_per_row + cache.rests.rest[low];
    }
    return hash;
}

// The row's bytes have changed: forget what was worked out for it and for its changed
// segments.
void PageDigester::refresh_row(std::size_t r, const std::uint8_t* row) {
    std::uint8_t* const kept = last_.data() + r * row_bytes;
    Row& cache = rows_[r];
    for (std::size_t i = 0; i < segments_per_row; ++i) {
        const std::size_t from = i * segment_bytes;
        if (std::memcmp(row + from, kept + from, segment_bytes) != 0) {
            cache.segments[i].known = 0;
        }
    }
    std::memcpy(kept, row, row_bytes);
    cache.rests.known = 0;
    std::uint8_t all_bits = 0;
    for (std::size_t i = 0; i < row_bytes; ++i) {
        all_bits = static_cast<std::uint8_t>(all_bits | row[i]);
    }
    cache.narrow = all_bits < 16;
}

// R of a narrow row for the low four bits given, from the R of its segments.
std::uint64_t PageDigester::row_rest(std::size_t r, std::size_t low) {
    const std::uint8_t* const row = last_.data() + r * row_bytes;
    std::uint64_t hash = low;
    for (std::size_t i = 0; i < segments_per_row; ++i) {
        Rests& segment = rows_[r].segments[i];
        const auto entry = static_cast<std::size_t>(hash & 15);
        if ((segment.known >> entry & 1) == 0) {
            segment.rest[entry] =
                fnv1a(entry, {row + i * segment_bytes, segment_bytes}) - entry * prime_per_segment;
            segment.known = static_cast<std::uint16_t>(segment.known | 1u << entry);
        }
        hash = hash * prime_per_segment + segment.rest[entry];
    }
    return hash - low * prime_per_row;
}

}  // namespace kubra::picture
