// window_picture.h -- a capture of the game's window, read back as a page of colour numbers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace kubra::test {

// The window's pixels as red, green and blue bytes, row by row.
struct WindowCapture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// Reads a binary PPM (P6, 8 bits), as ImageMagick's import writes it; throws
// std::runtime_error for anything else.
WindowCapture parse_ppm(const std::string& file);

// Where the window shows the page: the largest 4:3 rectangle that fits, centred between
// black bars, so each pixel of the page is 1.2 times as tall as wide.
struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
PictureRect picture_rect(int window_width, int window_height);

// The pixels outside the picture's rectangle that are not black.
int lit_bar_pixels(const WindowCapture& capture);

// A colour number that is none of the sixteen: where the window shows a colour that is
// not the game's, as a blur between two pixels would.
constexpr std::uint8_t not_a_colour = 16;

// The page the window shows, read in the middle of each of the page's pixels.
platform::Page page_in_window(const WindowCapture& capture);

}  // namespace kubra::test
