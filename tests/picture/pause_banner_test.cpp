// pause_banner_test.cpp -- "Paused" stands in the middle of the frame and reports where it is
#include "platform/picture/pause_banner.h"

#include <gtest/gtest.h>

#include <vector>

namespace kubra::picture {
namespace {

// Three values unlike each other, so that each pixel read back tells whether it was left alone,
// filled as box or drawn as text.
constexpr std::uint32_t text = 0xFFFFFFFFu;
constexpr std::uint32_t box = 0xFF000000u;
constexpr std::uint32_t picture = 0xFF00AA00u;

TEST(PauseBanner, DrawsOnlyInsideTheRectangleItReturnsCentredInTheFrame) {
    const int sizes[][2] = {{320, 240}, {960, 720}, {1280, 1024}, {1920, 1080}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1]);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size[0] * size[1]), picture);
        const Pixels target{pixels.data(), size[0], size[1], size[0]};
        // The frame can be smaller than the window: at 1280 x 1024 it starts 32 rows down. The
        // banner is held to the frame, not to the window.
        const Rect frame = frame_in(size[0], size[1], ScaleMode::sharp);
        const Rect banner = draw_pause_banner(frame, text, box, target);

        EXPECT_GE(banner.x, frame.x);
        EXPECT_GE(banner.y, frame.y);
        EXPECT_LE(banner.x + banner.w, frame.x + frame.w);
        EXPECT_LE(banner.y + banner.h, frame.y + frame.h);
        // Both middles are compared doubled, which keeps halves out of integer arithmetic. A
        // difference of 2 is one whole pixel: a banner 101 wide at x 429 in a frame 960 wide gives
        // 959 against 960, which passes.
        EXPECT_LE(std::abs(2 * banner.x + banner.w - (2 * frame.x + frame.w)), 2);
        EXPECT_LE(std::abs(2 * banner.y + banner.h - (2 * frame.y + frame.h)), 2);
        int text_pixels = 0;
        int box_pixels = 0;
        for (int y = 0; y < size[1]; ++y) {
            for (int x = 0; x < size[0]; ++x) {
                const std::uint32_t p = pixels[static_cast<std::size_t>(y * size[0] + x)];
                const bool inside = x >= banner.x && x < banner.x + banner.w && y >= banner.y &&
                                    y < banner.y + banner.h;
                if (!inside) {
                    ASSERT_EQ(p, picture) << x << "," << y;
                    continue;
                }
                // No picture pixel may show through inside the rectangle, so the box has to be
                // filled right to its edges.
                ASSERT_NE(p, picture) << x << "," << y;
                // Each comparison adds 0 or 1. A pixel of some mixture of the two colours counts
                // as neither, so the two sums need not fill the rectangle.
                text_pixels += p == text;
                box_pixels += p == box;
            }
        }
        // Readable: the letters take a fair part of the box, and the box most of it.
        EXPECT_GT(text_pixels, banner.w * banner.h / 10);
        EXPECT_GT(box_pixels, banner.w * banner.h / 2);
    }
}

}  // namespace
}  // namespace kubra::picture
