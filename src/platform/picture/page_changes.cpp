// page_changes.cpp -- the parts of the page that differ from the picture already in the window
#include "platform/picture/page_changes.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kubra::picture {
namespace {

using platform::screen_height;
using platform::screen_width;

static_assert(screen_width % tile_width == 0 && screen_height % tile_height == 0);
static_assert(tile_width % 8 == 0);
// The leftmost of eight pixels read as a word is its lowest byte.
static_assert(std::endian::native == std::endian::little);

// The bits in which eight pixels from `at` on differ, the leftmost pixel in the lowest byte.
std::uint64_t differs(const platform::Page& before, const platform::Page& after, std::size_t at) {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::memcpy(&a, before.data() + at, 8);
    std::memcpy(&b, after.data() + at, 8);
    return a ^ b;
}

bool tile_differs(const platform::Page& before, const platform::Page& after, int column, int band) {
    for (int y = band * tile_height; y < (band + 1) * tile_height; ++y) {
        const auto at = static_cast<std::size_t>(y * screen_width + column * tile_width);
        if ((differs(before, after, at) | differs(before, after, at + 8)) != 0) {
            return true;
        }
    }
    return false;
}

// The smallest rectangle in `r`, a run of whole tiles, that holds every pixel where the pages
// differ; r has one. Eight pixels at a time.
Rect tightened(const platform::Page& before, const platform::Page& after, const Rect& r) {
    int left = r.x + r.w;
    int right = r.x - 1;
    int top = r.y + r.h;
    int bottom = r.y - 1;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; x += 8) {
            const std::uint64_t bits =
                differs(before, after, static_cast<std::size_t>(y * screen_width + x));
            if (bits != 0) {
                left = std::min(left, x + std::countr_zero(bits) / 8);
                right = std::max(right, x + 7 - std::countl_zero(bits) / 8);
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

bool band_has_rows(const platform::PageRows& rows, int band) {
    for (int y = band * tile_height; y < (band + 1) * tile_height; ++y) {
        if (rows.has(y)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<Rect> page_changes(const platform::Page& before, const platform::Page& after,
                               const platform::PageRows& rows) {
    std::vector<Rect> changes;
    // Runs of changed tiles along each band of rows, a run merged into the rectangle just
    // above it when they span the same columns (a sprite across two bands gives one).
    for (int band = 0; band < screen_height / tile_height; ++band) {
        if (!band_has_rows(rows, band)) {
            continue;
        }
        for (int column = 0; column < screen_width / tile_width; ++column) {
            if (!tile_differs(before, after, column, band)) {
                continue;
            }
            Rect run{column * tile_width, band * tile_height, tile_width, tile_height};
            while (column + 1 < screen_width / tile_width &&
                   tile_differs(before, after, column + 1, band)) {
                ++column;
                run.w += tile_width;
            }
            bool merged = false;
            for (Rect& above : changes) {
                if (above.x == run.x && above.w == run.w && above.y + above.h == run.y) {
                    above.h += tile_height;
                    merged = true;
                    break;
                }
            }
            if (!merged) {
                changes.push_back(run);
            }
        }
    }
    for (Rect& change : changes) {
        change = tightened(before, after, change);
    }
    return changes;
}

}  // namespace kubra::picture
