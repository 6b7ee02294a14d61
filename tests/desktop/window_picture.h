// window_picture.h -- a capture of the game's window, read back as a page of colour numbers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/picture/scaling.h"

namespace kubra::test {

// The window's pixels as red, green and blue bytes, row by row, and the mode the game was
// told to lay its picture out by.
struct WindowCapture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    picture::ScaleMode scale = picture::ScaleMode::sharp;
};

// Reads a binary PPM (P6, 8 bits), as ImageMagick's import writes it; throws
// std::runtime_error for anything else.
WindowCapture parse_ppm(const std::string& file);

// The pixels outside the picture's frame for the capture's mode (by default the largest 4:3
// rectangle that fits, centred) that are not black.
int lit_bar_pixels(const WindowCapture& capture);

// A colour number that is none of the sixteen: where the window shows a colour that is
// not the game's, as a blur between two pixels would.
constexpr std::uint8_t not_a_colour = 16;

// The page the window shows, read in the middle of each of the page's pixels.
platform::Page page_in_window(const WindowCapture& capture);

// The window's pixels that differ from the headless runner's picture of the page at the
// capture's size and mode (kubra-headless --size --scale) by more than `most_off` in a channel.
int pixels_unlike_headless(const WindowCapture& capture, const platform::Page& page,
                           int most_off = 0);

}  // namespace kubra::test
