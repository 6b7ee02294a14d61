// page.h -- the page of colour numbers the services draw on, and sets of its rows
//
// The game redraws only what moves, a sprite or a line of text at a time, so the services
// keep the rows they touch, a present copies and shows only those, and whoever looks at the
// page after a present (the digest, the window) can pass the other rows by.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kubra::platform {

constexpr int screen_width = 320;
constexpr int screen_height = 200;

// One page of colour numbers 0-15, row by row from (0, 0).
using Page = std::array<std::uint8_t, screen_width * screen_height>;

// A set of the page's rows, 0 to screen_height - 1.
class PageRows {
  public:
    static PageRows all() {
        PageRows rows;
        rows.add(0, screen_height - 1);
        return rows;
    }

    // Adds row `row`, which must be on the page.
    void add(int row) {
        const auto r = static_cast<std::size_t>(row);
        words_[r / 64] |= std::uint64_t{1} << (r % 64);
    }
    // Adds rows `first` to `last`, both on the page; none when first > last. A word at a
    // time, as every character of a text marks its eight rows.
    void add(int first, int last) {
        for (int row = first; row <= last;) {
            const auto r = static_cast<std::size_t>(row);
            const auto count =
                std::min<std::size_t>(64 - r % 64, static_cast<std::size_t>(last - row) + 1);
            const std::uint64_t bits =
                count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
            words_[r / 64] |= bits << (r % 64);
            row += static_cast<int>(count);
        }
    }
    void clear() { words_ = {}; }
    PageRows& operator|=(const PageRows& other) {
        for (std::size_t i = 0; i < words_.size(); ++i) {
            words_[i] |= other.words_[i];
        }
        return *this;
    }

    bool has(int row) const {
        const auto r = static_cast<std::size_t>(row);
        return (words_[r / 64] >> (r % 64) & 1) != 0;
    }
    bool operator==(const PageRows&) const = default;

    // Calls visit(row) for each row of the set, from the top.
    template <typename Visit>
    void for_each(Visit visit) const {
        for (std::size_t i = 0; i < words_.size(); ++i) {
            for (std::uint64_t bits = words_[i]; bits != 0; bits &= bits - 1) {
                visit(static_cast<int>(i * 64) + std::countr_zero(bits));
            }
        }
    }

    // Calls visit(first, count) for each run of rows next to each other, from the top.
    template <typename Visit>
    void for_each_run(Visit visit) const {
        int first = 0;
        int end = -1;  // the row after the run so far; none yet
        for_each([&](int row) {
            if (row != end) {
                if (end >= 0) {
                    visit(first, end - first);
                }
                first = row;
            }
            end = row + 1;
        });
        if (end >= 0) {
            visit(first, end - first);
        }
    }

  private:
    std::array<std::uint64_t, (screen_height + 63) / 64> words_{};
};

// Copies the rows `rows` of `from` into `to`; the other rows of `to` stay as they are. A run
// of rows is one copy: the game's changes are a few bands of rows, each one sprite high.
inline void copy_rows(const Page& from, const PageRows& rows, Page& to) {
    rows.for_each_run([&](int first, int count) {
        const auto at = static_cast<std::size_t>(first) * screen_width;
        std::memcpy(to.data() + at, from.data() + at,
                    static_cast<std::size_t>(count) * screen_width);
    });
}

}  // namespace kubra::platform
