// window_picture.cpp -- reading the page back out of a capture of the window
#include "window_picture.h"

#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <stdexcept>

#include "platform/headless/pictures.h"
#include "platform/palette.h"

namespace kubra::test {
namespace {

using platform::screen_height;
using platform::screen_width;

// The next number of the PPM header, after blanks and comments.
int header_number(const std::string& file, std::size_t& at) {
    // Blanks and comments may alternate, so one loop skips both. A comment with no newline after
    // it sets `at` to npos, which ends this loop and the digit loop, and the missing number then
    // throws.
    while (at < file.size() &&
           (std::isspace(static_cast<unsigned char>(file[at])) != 0 || file[at] == '#')) {
        if (file[at] == '#') {
            at = file.find('\n', at);
        } else {
            ++at;
        }
    }
    int value = 0;
    bool any = false;
    while (at < file.size() && std::isdigit(static_cast<unsigned char>(file[at])) != 0) {
        value = value * 10 + (file[at] - '0');
        any = true;
        ++at;
    }
    if (!any) {
        throw std::runtime_error("capture: bad PPM header");
    }
    return value;
}

// Only an exact match in all three channels counts, so a blended colour comes back as not_a_colour
// instead of the nearest entry.
std::uint8_t colour_number(const std::uint8_t* rgb) {
    for (std::size_t i = 0; i < platform::palette.size(); ++i) {
        const platform::Rgb c = platform::palette[i];
        if (rgb[0] == c.r && rgb[1] == c.g && rgb[2] == c.b) {
            return static_cast<std::uint8_t>(i);
        }
    }
    return not_a_colour;
}

}  // namespace

// `at` runs through the header as a cursor: each header_number call leaves it just past the digits
// it read, so width, height and maximum must be read in this order. The capture's scale keeps its
// default, since a PPM doesn't carry it.
WindowCapture parse_ppm(const std::string& file) {
    if (!file.starts_with("P6")) {
        throw std::runtime_error("capture: not a binary PPM");
    }
    std::size_t at = 2;
    WindowCapture capture;
    capture.width = header_number(file, at);
    capture.height = header_number(file, at);
    if (header_number(file, at) != 255) {
        throw std::runtime_error("capture: not 8 bits per colour");
    }
    // Only one byte is stepped over, because the first pixel bytes may themselves have the value
    // of a blank or a '#'.
    ++at;  // the one blank after the header
    const auto size =
        static_cast<std::size_t>(capture.width) * static_cast<std::size_t>(capture.height) * 3;
    // This has to come before the copy, which reads `size` bytes from `at`. Bytes beyond that are
    // ignored.
    if (file.size() < at + size) {
        throw std::runtime_error("capture: PPM cut short");
    }
    const auto* pixels = reinterpret_cast<const std::uint8_t*>(file.data() + at);
    capture.rgb.assign(pixels, pixels + size);
    return capture;
}

int lit_bar_pixels(const WindowCapture& capture) {
    const picture::Rect rect = picture::frame_in(capture.width, capture.height, capture.scale);
    int lit = 0;
    for (int y = 0; y < capture.height; ++y) {
        for (int x = 0; x < capture.width; ++x) {
            // The right and bottom edges are exclusive: with rect.x 100 and rect.w 800, columns
            // 100 to 899 are picture and 900 is bar.
            const bool in_picture =
                x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
            const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(capture.width) +
                             static_cast<std::size_t>(x)) *
                            3;
            const std::uint8_t* rgb = capture.rgb.data() + at;
            if (!in_picture && (rgb[0] | rgb[1] | rgb[2]) != 0) {
                ++lit;
            }
        }
    }
    return lit;
}

platform::Page page_in_window(const WindowCapture& capture) {
    // The modes' frames, each given in numbers, are checked by the picture tests.
    const picture::Rect rect = picture::frame_in(capture.width, capture.height, capture.scale);
    platform::Page page{};
    for (int y = 0; y < screen_height; ++y) {
        // The middle of page row y, (y + 1/2) rows of rect.h / 200 window rows down.
        const int window_y = rect.y + (2 * y + 1) * rect.h / (2 * screen_height);
        for (int x = 0; x < screen_width; ++x) {
            // Multiplying before dividing keeps scales that are no whole number in step. In a
            // 1000x600 window with the picture 800 wide from column 100, page columns 0, 1 and 319
            // are read at 101, 103 and 898.
            const int window_x = rect.x + (2 * x + 1) * rect.w / (2 * screen_width);
            const auto at =
                (static_cast<std::size_t>(window_y) * static_cast<std::size_t>(capture.width) +
                 static_cast<std::size_t>(window_x)) *
                3;
            page[static_cast<std::size_t>(y * screen_width + x)] =
                colour_number(capture.rgb.data() + at);
        }
    }
    return page;
}

// Compares the whole window, bars included, and counts a pixel once however many of its channels
// are off. With most_off 16, a pixel 16 off in all three channels passes, and one 17 off in a
// single channel counts.
int pixels_unlike_headless(const WindowCapture& capture, const platform::Page& page, int most_off) {
    const headless::Image drawn =
        headless::picture_of(page, {capture.width, capture.height, capture.scale});
    const auto near = [&](std::size_t i) {
        return std::abs(capture.rgb[i] - drawn.pixels[i]) <= most_off;
    };
    int unlike = 0;
    for (std::size_t i = 0; i < capture.rgb.size(); i += 3) {
        unlike += near(i) && near(i + 1) && near(i + 2) ? 0 : 1;
    }
    return unlike;
}

}  // namespace kubra::test
