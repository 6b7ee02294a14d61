// picture_test.cpp -- the page drawn into window pixels: true colours, black bars, partial redraws
#include "platform/picture/picture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/picture/page_changes.h"

namespace kubra::picture {
namespace {

using platform::Page;
using platform::screen_height;
using platform::screen_width;

// Colours unlike each other in every channel, and none of them the canary.
constexpr std::array<std::uint32_t, 16> colours = [] {
    std::array<std::uint32_t, 16> c{};
    for (std::uint32_t i = 0; i < 16; ++i) {
        // Red rises by 17, green falls by 13 and blue rises by 7 with each step, none of them
        // leaving its byte, so two entries differ in all three channels. Entry 5 is 0xFF55BE26. A
        // swapped channel or a wrong index therefore shows.
        c[i] = 0xFF000000u | (i * 17) << 16 | (255 - i * 13) << 8 | (i * 7 + 3);
    }
    return c;
}();
constexpr std::uint32_t canary = 0x12345678u;
constexpr int padding = 3;  // pixels at the end of every row that are never drawn

// A window's pixels, with room past each row.
struct Target {
    // The view points into this object's own pixels, which are declared first and so exist when
    // the view is made. A copied Target would have a view that still points into the one it was
    // copied from.
    Target(int w, int h)
        : pixels(static_cast<std::size_t>((w + padding) * h), canary),
          view{pixels.data(), w, h, w + padding} {}
    // Rows are pitch apart, not w, so x may run on into the padding: at(w, y) is the first pixel
    // past row y.
    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * view.pitch + x)];
    }
    std::vector<std::uint32_t> pixels;
    Pixels view;
};

Page random_page(std::mt19937& random) {
    Page page;
    for (auto& p : page) {
        p = static_cast<std::uint8_t>(random() % 16);
    }
    return page;
}

// Each size has room for the page twice over both ways, 640 x 400, the scale from which the middle
// of a page pixel is shown unblended. The true colour test relies on this. The odd sizes bring
// uneven bars and fractional steps.
const int sizes[][2] = {{960, 720}, {1280, 1024}, {1000, 700}, {701, 533},
                        {640, 480}, {1203, 611},  {1920, 1080}};

struct SizeAndMode {
    // Points into the sizes table, which lives as long as the program, so the list can be returned
    // and copied freely.
    const int* size;
    ScaleMode mode;
};

// Every size in every mode: integer's whole steps and square's 16:10 as much as sharp's 4:3.
std::vector<SizeAndMode> every_size_and_mode() {
    std::vector<SizeAndMode> all;
    for (const ScaleMode mode : {ScaleMode::sharp, ScaleMode::integer, ScaleMode::square}) {
        for (const auto& size : sizes) {
            all.push_back({size, mode});
        }
    }
    return all;
}

TEST(Blend, MixesEachChannelByTheWeight) {
    EXPECT_EQ(blend(0xFF102030u, 0x00F0E0D0u, 0), 0xFF102030u);
    EXPECT_EQ(blend(0xFF102030u, 0x00F0E0D0u, blend_whole), 0x00F0E0D0u);
    // Half way, each channel is rounded down by itself, the top byte included: FF to 00 gives 7F,
    // 00 to FF gives 7F and 00 to 80 gives 40.
    EXPECT_EQ(blend(0xFF000000u, 0x0000FF80u, blend_whole / 2), 0x7F007F40u);
    // Two equal colours must come back exact at an odd weight as well; a rounding loss here would
    // tint the seams inside an area of one colour.
    EXPECT_EQ(blend(0xFFFFFFFFu, 0xFFFFFFFFu, 77), 0xFFFFFFFFu);
}

TEST(Picture, ShowsEveryPagePixelInItsTrueColourBetweenBlackBars) {
    std::mt19937 random(7);
    const Page page = random_page(random);
    for (const auto [size, mode] : every_size_and_mode()) {
        SCOPED_TRACE(testing::Message()
                     << size[0] << "x" << size[1] << " mode " << static_cast<int>(mode));
        Target target(size[0], size[1]);
        Picture picture;
        // The target must be set before any drawing: it fixes the colours, the scale and the frame
        // read below.
        picture.set_target(colours, size[0], size[1], mode);
        picture.draw_all(page, target.view);
        const Rect f = picture.frame();
        for (int y = 0; y < size[1]; ++y) {
            ASSERT_EQ(target.at(size[0], y), canary) << "past row " << y;
            for (int x = 0; x < size[0]; ++x) {
                if (x < f.x || x >= f.x + f.w || y < f.y || y >= f.y + f.h) {
                    // The bars take colour 0 of the palette given, which in this test is
                    // 0xFF00FF03 and not black, so a bar filled with a fixed black would fail.
                    ASSERT_EQ(target.at(x, y), colours[0]) << x << "," << y;
                }
            }
        }
        // The middle of each page pixel, as a capture scaled back to the page is read.
        for (int y = 0; y < screen_height; ++y) {
            for (int x = 0; x < screen_width; ++x) {
                // Doubling keeps the half pixel in integers. In a frame 960 wide, page column 1
                // covers screen columns 3 to 5, and 3 * 960 / 640 gives 4, the one in the middle.
                const int sx = f.x + (2 * x + 1) * f.w / (2 * screen_width);
                const int sy = f.y + (2 * y + 1) * f.h / (2 * screen_height);
                ASSERT_EQ(target.at(sx, sy),
                          colours[page[static_cast<std::size_t>(y * screen_width + x)]])
                    << "page pixel " << x << "," << y;
            }
        }
    }
}

TEST(Picture, DrawingOnlyTheChangesGivesTheWholePicture) {
    std::mt19937 random(11);
    for (const auto [size, mode] : every_size_and_mode()) {
        SCOPED_TRACE(testing::Message()
                     << size[0] << "x" << size[1] << " mode " << static_cast<int>(mode));
        const Page before = random_page(random);
        Page after = before;
        // Sprite-sized changes anywhere, edges and corners of the page included.
        for (int n = 0; n < 6; ++n) {
            const int x0 = static_cast<int>(random() % (screen_width - 10));
            const int y0 = static_cast<int>(random() % (screen_height - 10));
            for (int y = y0; y < y0 + 11 && y < screen_height; ++y) {
                for (int x = x0; x < x0 + 11; ++x) {
                    // Xor with 5 changes a pixel whatever its colour and keeps it below 16. Where
                    // two sprites overlap the pixel returns to its old colour, so the changes can
                    // have holes.
                    after[static_cast<std::size_t>(y * screen_width + x)] ^= 5;
                }
            }
        }
        // The first and last page pixels always end up changed: a sprite over one leaves a
        // difference of 0 or 5, and xor with 1 makes that 1 or 4. Their neighbours on one side do
        // not exist, which tries the limits of the redraw.
        after[0] ^= 1;
        after[after.size() - 1] ^= 1;

        Target partly(size[0], size[1]);
        Target whole(size[0], size[1]);
        Picture picture;
        picture.set_target(colours, size[0], size[1], mode);
        picture.draw_all(before, partly.view);
        for (const Rect& change : page_changes(before, after)) {
            // A changed page pixel is also blended into the screen pixels it shares with its
            // neighbours, so drawing a change has to reach those seams too. Otherwise they would
            // keep a mixture with the old colour.
            picture.draw(after, change, partly.view);
        }
        picture.draw_all(after, whole.view);
        // The whole buffers are compared, padding included, so a partial draw that runs past a row
        // fails here as well.
        ASSERT_EQ(partly.pixels, whole.pixels);
    }
}

}  // namespace
}  // namespace kubra::picture
