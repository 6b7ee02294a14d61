// window_picture.cpp -- reading the page back out of a capture of the window
#include "window_picture.h"

#include <cctype>
#include <cstddef>
#include <stdexcept>

#include "platform/palette.h"

namespace kubra::test {
namespace {

using platform::screen_height;
using platform::screen_width;

// The next number of the PPM header, after blanks and comments.
int header_number(const std::string& file, std::size_t& at) {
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
    ++at;  // the one blank after the header
    const auto size =
        static_cast<std::size_t>(capture.width) * static_cast<std::size_t>(capture.height) * 3;
    if (file.size() < at + size) {
        throw std::runtime_error("capture: PPM cut short");
    }
    const auto* pixels = reinterpret_cast<const std::uint8_t*>(file.data() + at);
    capture.rgb.assign(pixels, pixels + size);
    return capture;
}

PictureRect picture_rect(int window_width, int window_height) {
    PictureRect rect{0, 0, window_width, window_height};
    if (window_width * 3 > window_height * 4) {
        rect.width = window_height * 4 / 3;
    } else {
        rect.height = window_width * 3 / 4;
    }
    rect.x = (window_width - rect.width) / 2;
    rect.y = (window_height - rect.height) / 2;
    return rect;
}

int lit_bar_pixels(const WindowCapture& capture) {
    const PictureRect rect = picture_rect(capture.width, capture.height);
    int lit = 0;
    for (int y = 0; y < capture.height; ++y) {
        for (int x = 0; x < capture.width; ++x) {
            const bool in_picture =
                x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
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
    const PictureRect rect = picture_rect(capture.width, capture.height);
    platform::Page page{};
    for (int y = 0; y < screen_height; ++y) {
        // The middle of page row y, (y + 1/2) rows of rect.height / 200 window rows down.
        const int window_y = rect.y + (2 * y + 1) * rect.height / (2 * screen_height);
        for (int x = 0; x < screen_width; ++x) {
            const int window_x = rect.x + (2 * x + 1) * rect.width / (2 * screen_width);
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

}  // namespace kubra::test
