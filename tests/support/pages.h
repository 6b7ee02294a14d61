// pages.h -- reading and comparing pages, for tests of pictures
#pragma once

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/machine.h"

namespace kubra::test {

// Empty when the pages are equal; otherwise the first differing pixel and how many differ,
// which says more than a dump of 64000 numbers.
inline std::string page_diff(const platform::Page& actual, const platform::Page& expected) {
    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y < platform::screen_height; ++y) {
        for (int x = 0; x < platform::screen_width; ++x) {
            const auto i = static_cast<std::size_t>(y * platform::screen_width + x);
            if (actual[i] != expected[i]) {
                if (differing++ == 0) {
                    first << "first at (" << x << ", " << y << "): got " << int{actual[i]}
                          << ", want " << int{expected[i]};
                }
            }
        }
    }
    if (differing == 0) {
        return "";
    }
    return std::to_string(differing) + " pixels differ, " + first.str();
}

inline void set_pixel(platform::Page& page, int x, int y, int colour) {
    page[static_cast<std::size_t>(y * platform::screen_width + x)] =
        static_cast<std::uint8_t>(colour);
}

inline int pixel(const platform::Page& page, int x, int y) {
    return page[static_cast<std::size_t>(y * platform::screen_width + x)];
}

// Every pixel of the page that is not colour 0, row by row.
inline std::vector<std::pair<int, int>> coloured_pixels(const platform::Page& page) {
    std::vector<std::pair<int, int>> found;
    for (int y = 0; y < platform::screen_height; ++y) {
        for (int x = 0; x < platform::screen_width; ++x) {
            if (pixel(page, x, y) != 0) {
                found.emplace_back(x, y);
            }
        }
    }
    return found;
}

}  // namespace kubra::test
