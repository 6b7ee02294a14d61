// pictures.cpp -- pages drawn for PNG files, by the window's picture code
#include "platform/headless/pictures.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/palette.h"
#include "platform/picture/picture.h"

namespace kubra::headless {

// Turns a page into an image in one of two forms. With both sides 0, the page's colour numbers are
// copied unchanged at screen size. Otherwise the palette is packed into 32-bit colours, the
// window's drawing code fills a pixel buffer with them, and that buffer is split into three bytes
// a pixel.
Image picture_of(const platform::Page& page, PictureSize size) {
    if (size.width == 0 && size.height == 0) {
        return {platform::screen_width, platform::screen_height, false,
                std::vector<std::uint8_t>(page.begin(), page.end())};
    }
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const platform::Rgb& rgb = platform::palette[i];
        colours[i] = static_cast<std::uint32_t>(rgb.r) << 16 |
                     static_cast<std::uint32_t>(rgb.g) << 8 | rgb.b;
    }
    const auto count = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
    std::vector<std::uint32_t> pixels(count);
    picture::Picture window;
    window.set_target(colours, size.width, size.height, size.scale);
    window.draw_all(page, {pixels.data(), size.width, size.height, size.width});

    Image image{size.width, size.height, true, {}};
    image.pixels.reserve(count * 3);
    for (const std::uint32_t pixel : pixels) {
        // Red sits in bits 16 to 23, as packed above, so 0x00123456 goes out as 0x12, 0x34, 0x56;
        // the casts drop the higher bits.
        image.pixels.push_back(static_cast<std::uint8_t>(pixel >> 16));
        image.pixels.push_back(static_cast<std::uint8_t>(pixel >> 8));
        image.pixels.push_back(static_cast<std::uint8_t>(pixel));
    }
    return image;
}

}  // namespace kubra::headless
