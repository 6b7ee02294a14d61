// png_test.cpp -- the PNG encoder and the page digest against independent readings of them
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/headless/png.h"
#include "platform/palette.h"
#include "platform/picture/digest.h"
#include "png_reader.h"
#include "support/scratch_dir.h"

namespace kubra::headless {
namespace {

// Every colour in every row and column, so that a slip of row or column order shows.
platform::Page pattern_page() {
    platform::Page page{};
    for (int y = 0; y < platform::screen_height; ++y) {
        for (int x = 0; x < platform::screen_width; ++x) {
            // At x 5, y 3 the index is 3 x 320 + 5 = 965 and the colour 5 ^ 3 = 6.
            page[static_cast<std::size_t>(y * platform::screen_width + x)] =
                static_cast<std::uint8_t>((x ^ y) & 15);
        }
    }
    return page;
}

std::vector<std::uint8_t> bytes_of(std::string_view text) {
    return {text.begin(), text.end()};
}

// These are fixed answers, because the round trips below check adler32 only through zlib and crc32
// only through the reader's own loop. With no input, crc32 gives 0 and adler32 gives 1, the value
// its first sum starts from.
TEST(Checksums, KnownAnswers) {
    EXPECT_EQ(crc32(bytes_of("123456789")), 0xcbf43926u);
    EXPECT_EQ(crc32(bytes_of("")), 0u);
    EXPECT_EQ(adler32(bytes_of("Wikipedia")), 0x11e60398u);
    EXPECT_EQ(adler32(bytes_of("")), 1u);
    // Long enough that both sums wrap around their modulus many times.
    const std::vector<std::uint8_t> ones(100'000, 0xff);
    // The low half can be checked by hand: 1 + 100,000 x 255 = 25,500,001, and taking away 389 x
    // 65521 leaves 12332, which is 0x302c.
    EXPECT_EQ(adler32(ones), 0x149a302cu);
}

TEST(Png, RoundTripsEveryPixelAndThePalette) {
    const platform::Page page = pattern_page();
    const test::DecodedPng png = test::decode_png(encode_png(page));
    EXPECT_EQ(png.width, 320u);
    EXPECT_EQ(png.height, 200u);
    EXPECT_EQ(png.bit_depth, 8);
    EXPECT_EQ(png.colour_type, 3);
    // An ASSERT, because the loop below indexes sixteen entries.
    ASSERT_EQ(png.palette.size(), 16u);
    for (std::size_t i = 0; i < 16; ++i) {
        const platform::Rgb rgb = platform::palette[i];
        EXPECT_EQ(png.palette[i], (std::array<std::uint8_t, 3>{rgb.r, rgb.g, rgb.b})) << i;
    }
    // Given both ends of both ranges, std::equal also fails when the lengths differ.
    EXPECT_TRUE(std::equal(page.begin(), page.end(), png.pixels.begin(), png.pixels.end()));
}

// Random bytes leave no run to repeat and make every filter the best somewhere; stripes
// make long runs of every length.
TEST(Png, RoundTripsTrueColourAndEveryRunLength) {
    // The seed is fixed and the generator's sequence is set by the C++ standard, so a failure can
    // be repeated.
    std::mt19937 random(7);
    for (const int kind : {0, 1}) {
        Image image{97, 61, true, {}};
        for (int i = 0; i < 97 * 61 * 3; ++i) {
            // For the stripes, i / 3 % 97 is the column and i / 291 the row, as a row holds 97 x 3
            // bytes. Columns below the row number get 7 and the rest 200: row 0 is all 200, and
            // row 60 has 60 pixels of 7 and then 37 of 200.
            image.pixels.push_back(
                kind == 0 ? static_cast<std::uint8_t>(random())
                          : static_cast<std::uint8_t>(i / 3 % 97 < i / 291 % 97 ? 7 : 200));
        }
        const test::DecodedPng png = test::decode_png(encode_png(image));
        EXPECT_EQ(png.colour_type, 2);
        EXPECT_EQ(png.width, 97u);
        EXPECT_EQ(png.pixels, image.pixels) << kind;
    }
    // A flat page deflates to almost nothing.
    EXPECT_LT(encode_png(platform::Page{}).size(), 1000u);
}

TEST(Png, AnAnimationHoldsItsFramesAndDelays) {
    const platform::Page page = pattern_page();
    // Has no pixels of its own and gives the encoder only the size and the colour kind.
    Image kind{platform::screen_width, platform::screen_height, false, {}};
    const Image first{kind.width, kind.height, false, {page.begin(), page.end()}};
    // The second frame is the first with a rectangle blanked, the third the whole again.
    Image second = first;
    for (int y = 7; y < 19; ++y) {
        for (int x = 300; x < 320; ++x) {
            second.pixels[static_cast<std::size_t>(y * 320 + x)] = 0;
        }
    }
    const AnimationFrame whole{0, 0, image_data(first), 320, 200, 220};
    AnimationFrame blanked = changed_part(first, second);
    // The pixel at 300, 7 held 12 ^ 7 = 11 before it was blanked, so the changed part must begin
    // there. Some pixels inside the rectangle were 0 already and don't change.
    EXPECT_EQ(blanked.x, 300);
    EXPECT_EQ(blanked.y, 7);
    EXPECT_LE(blanked.width, 20);
    EXPECT_LE(blanked.height, 12);
    // The delay is the caller's to set once the part is known. 0 and 65535 are the two ends of
    // what a 16-bit delay holds.
    blanked.delay_ms = 0;
    AnimationFrame back = changed_part(second, first);
    back.delay_ms = 65535;
    // Equal pictures give a part without data.
    EXPECT_TRUE(changed_part(first, first).data.empty());
    const test::DecodedPng png =
        test::decode_png(encode_animated_png(kind, {whole, blanked, back}));
    ASSERT_EQ(png.frames.size(), 3u);
    EXPECT_EQ(png.frames[0].pixels, first.pixels);
    EXPECT_EQ(png.frames[1].pixels, second.pixels);
    // Comes out right only if each part is laid over the result of the one before, since the third
    // frame carries just the difference from the second.
    EXPECT_EQ(png.frames[2].pixels, first.pixels);
    EXPECT_EQ(png.frames[0].delay_ms, 220);
    EXPECT_EQ(png.frames[1].delay_ms, 0);
    EXPECT_EQ(png.frames[2].delay_ms, 65535);
    EXPECT_EQ(png.pixels, first.pixels);
}

// What a viewer sees: each picture and for how long, frames alike in a row taken together.
std::vector<std::pair<std::vector<std::uint8_t>, int>> shown(const test::DecodedPng& png) {
    std::vector<std::pair<std::vector<std::uint8_t>, int>> pictures;
    for (const test::DecodedPng::Frame& frame : png.frames) {
        EXPECT_LE(frame.delay_ms, 65535);
        // Only the latest picture is compared, so one that comes back later gets a new entry:
        // first, second, first stays three.
        if (!pictures.empty() && pictures.back().first == frame.pixels) {
            pictures.back().second += frame.delay_ms;
        } else {
            pictures.emplace_back(frame.pixels, frame.delay_ms);
        }
    }
    return pictures;
}

TEST(Png, AFrameLongerThanADelayHoldsIsRepeatedToItsLength) {
    const platform::Page page = pattern_page();
    const Image kind{platform::screen_width, platform::screen_height, false, {}};
    const Image first{kind.width, kind.height, false, {page.begin(), page.end()}};
    Image second = first;
    // Pixel 1000 is x 40, y 3 and has the colour 8 ^ 3 = 11, so setting it to 0 is a real change.
    second.pixels[1000] = 0;
    AnimationFrame whole{0, 0, image_data(first), 320, 200, 200'000};
    AnimationFrame changed = changed_part(first, second);
    changed.delay_ms = 65'536;
    AnimationFrame back = changed_part(second, first);
    back.delay_ms = 131'070;
    const test::DecodedPng png =
        test::decode_png(encode_animated_png(kind, {whole, changed, back}));
    // 200,000 ms is three times 65,535 and 3,395 more, hence four frames. 65,536 is one too many
    // for a single frame, and 131,070 is exactly two full ones and must not bring an empty third.
    EXPECT_EQ(png.frames.size(), 4u + 2u + 2u);
    const std::vector<std::pair<std::vector<std::uint8_t>, int>> expected{
        {first.pixels, 200'000}, {second.pixels, 65'536}, {first.pixels, 131'070}};
    EXPECT_TRUE(shown(png) == expected);
}

TEST(Png, RoundTripsAPictureOfAnotherSize) {
    // Narrow and tall, so that a width and height taken the wrong way round show.
    constexpr int width = 3;
    constexpr int height = 70;
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        // Keeps the values within the sixteen colours of the palette.
        pixels.push_back(static_cast<std::uint8_t>(i % 16));
    }
    const test::DecodedPng png = test::decode_png(encode_png(width, height, pixels));
    EXPECT_EQ(png.width, 3u);
    EXPECT_EQ(png.height, 70u);
    EXPECT_EQ(png.pixels, pixels);
}

TEST(Png, WritesAFileOrSaysWhyItCannot) {
    const kubra::test::ScratchDir dir;
    const std::string path = (dir / "page.png").string();
    const platform::Page page = pattern_page();
    output::write_file(path, encode_png(page));
    const test::DecodedPng png = test::read_png(path);
    EXPECT_TRUE(std::equal(page.begin(), page.end(), png.pixels.begin(), png.pixels.end()));

    // The directory in the middle is never created, so opening the file has to fail.
    const std::string missing = (dir / "no such dir" / "x.png").string();
    try {
        output::write_file(missing, encode_png(page));
        // Reached only if nothing was thrown, which would otherwise let the test pass unnoticed.
        ADD_FAILURE() << "wrote " << missing;
    } catch (const output::OutputError& error) {
        // One side is a std::string, so the text is compared and not the pointers. The end is the
        // system's own wording for a missing path.
        EXPECT_EQ(error.what(), "cannot write " + missing + ": No such file or directory");
    }
}

TEST(PageDigest, KnownPages) {
    // Fixed values tie the digest to one algorithm: a changed one fails here even if it still
    // tells pages apart.
    EXPECT_EQ(picture::page_digest(platform::Page{}), 0xdd14fcc6528cab25u);
    EXPECT_EQ(picture::page_digest(pattern_page()), 0x41374ef221f46625u);
    platform::Page one_pixel{};
    // Only the very last pixel differs, so a digest that stopped short of the end would be caught.
    one_pixel.back() = 1;
    EXPECT_NE(picture::page_digest(one_pixel), picture::page_digest(platform::Page{}));
}

}  // namespace
}  // namespace kubra::headless
