// digest_test.cpp -- the cached page digest against FNV-1a byte by byte, over pages as the game
// changes them and pages it never makes, given every row or only the rows changed
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>

#include "platform/picture/digest.h"

namespace kubra::picture {
namespace {

using platform::Page;
using platform::PageRows;
using platform::screen_height;
using platform::screen_width;

// Seeded, so that a failure repeats; each step changes the page as one kind of drawing does.
// One digester looks at every row, the other only at the rows the step changed.
TEST(PageDigester, GivesPageDigestsValuesOverAnyRunOfPages) {
    std::mt19937 random(20261224);
    const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    PageDigester digester;
    PageDigester marked;
    Page page{};
    for (std::size_t i = 0; i < page.size(); ++i) {
        page[i] = static_cast<std::uint8_t>((i * 7 + i / 320) % 16);
    }
    const Page first = page;
    for (int step = 0; step < 3000; ++step) {
        PageRows changed;
        switch (below(6)) {
            case 0:
            case 1: {  // a sprite xor-ed in, as everything that moves is drawn and erased
                const int x = below(screen_width - 11);
                const int y = below(screen_height - 11);
                const auto colour = static_cast<std::uint8_t>(below(16));
                changed.add(y, y + 10);
                for (int dy = 0; dy < 11; ++dy) {
                    for (int dx = 0; dx < 11; ++dx) {
                        page[static_cast<std::size_t>((y + dy) * screen_width + x + dx)] ^= colour;
                    }
                }
                break;
            }
            case 2: {  // one pixel
                const int at = below(64000);
                changed.add(at / screen_width);
                page[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(below(16));
                break;
            }
            case 3: {  // a whole row, the text window scrolling
                const int y = below(screen_height);
                changed.add(y);
                for (int x = 0; x < screen_width; ++x) {
                    page[static_cast<std::size_t>(y * screen_width + x)] =
                        static_cast<std::uint8_t>(below(16));
                }
                break;
            }
            case 4: {  // a byte no colour number is, which the digest must take all the same
                const int at = below(64000);
                changed.add(at / screen_width);
                page[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(below(256));
                break;
            }
            default:  // back to a page seen before, or a page of one colour
                page = below(2) == 0 ? first : Page{};
                changed = PageRows::all();
                break;
        }
        ASSERT_EQ(digester.digest(page), page_digest(page)) << "step " << step;
        ASSERT_EQ(marked.digest(page, changed), page_digest(page)) << "step " << step;
        if (below(10) == 0) {  // the same page again
            ASSERT_EQ(digester.digest(page), page_digest(page)) << "step " << step << " again";
            ASSERT_EQ(marked.digest(page, PageRows{}), page_digest(page))
                << "step " << step << " again";
        }
    }
}

// Rows each met once, many more than are kept: the digester forgets them all now and then
// and goes on right, and a row met before it forgot is met anew.
TEST(PageDigester, StaysRightPastTheRowsItKeeps) {
    PageDigester digester;
    Page page{};
    for (std::size_t n = 0; n < 3 * PageDigester::rows_kept; ++n) {
        const std::size_t row = n % screen_height;
        for (std::size_t i = 0; i < 3; ++i) {
            page[row * screen_width + i] = static_cast<std::uint8_t>(n >> (4 * i) & 15);
        }
        PageRows changed;
        changed.add(static_cast<int>(row));
        ASSERT_EQ(digester.digest(page, changed), page_digest(page)) << "row " << n;
    }
}

TEST(PageDigester, StartsRightOnAnyPage) {
    Page page{};
    page.back() = 200;
    EXPECT_EQ(PageDigester().digest(page), page_digest(page));
    EXPECT_EQ(PageDigester().digest(Page{}), 0xdd14fcc6528cab25u);
}

}  // namespace
}  // namespace kubra::picture
