// scaling_test.cpp -- the frame of each mode in any window, and the sharp scaling along each axis
#include "platform/picture/scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kubra::picture {
namespace {

// A window size and the frame expected in it, in window pixels.
struct FrameCase {
    ScaleMode mode;
    int width, height;
    Rect frame;
};

TEST(FrameIn, IsTheModesCentredFrame) {
    constexpr ScaleMode sharp = ScaleMode::sharp;
    constexpr ScaleMode integer = ScaleMode::integer;
    constexpr ScaleMode square = ScaleMode::square;
    // What is left over is halved and rounded down. Sharp at 700 x 500 is 500 * 4 / 3 = 666 wide,
    // and the 34 left put it at x 17; at 641 x 480 the one spare column goes to the right. An
    // empty window gives an empty frame, not a division by zero. Integer at 1920 x 1080 takes 4 x
    // 5 steps, 1280 x 1000, with 320 and 40 before it.
    const FrameCase cases[] = {
        // The largest 4:3.
        {sharp, 960, 720, {0, 0, 960, 720}},
        {sharp, 1280, 1024, {0, 32, 1280, 960}},
        {sharp, 1920, 1080, {240, 0, 1440, 1080}},
        {sharp, 700, 500, {17, 0, 666, 500}},
        {sharp, 641, 480, {0, 0, 640, 480}},
        {sharp, 320, 1000, {0, 380, 320, 240}},
        {sharp, 0, 0, {0, 0, 0, 0}},
        // Exactly 4:3 at 5 x 6 and its multiples, wherever they fit, however large the rest.
        {integer, 1600, 1200, {0, 0, 1600, 1200}},
        {integer, 3840, 2160, {1120, 480, 1600, 1200}},
        {integer, 3200, 2400, {0, 0, 3200, 2400}},
        // Else the nearest shape, the largest of equals: 4 x 5 (1.25), 3 x 4 (1.33), and the
        // square 3 x 3 (too wide by 1.2) before 2 x 3 (too tall by 1.25).
        {integer, 1920, 1080, {320, 40, 1280, 1000}},
        {integer, 1280, 1024, {0, 12, 1280, 1000}},
        {integer, 1280, 960, {160, 80, 960, 800}},
        {integer, 960, 720, {0, 60, 960, 600}},
        {integer, 1000, 600, {20, 0, 960, 600}},
        {integer, 720, 700, {40, 150, 640, 400}},
        {integer, 320, 200, {0, 0, 320, 200}},
        // Below the page's size no step fits: as sharp.
        {integer, 319, 240, {0, 0, 319, 239}},
        {integer, 400, 199, {67, 0, 265, 199}},
        // The largest 16:10.
        {square, 960, 720, {0, 60, 960, 600}},
        {square, 1920, 1080, {96, 0, 1728, 1080}},
        {square, 1920, 1200, {0, 0, 1920, 1200}},
        {square, 700, 500, {0, 31, 700, 437}},
        {square, 0, 0, {0, 0, 0, 0}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << " mode " << static_cast<int>(c.mode));
        const Rect f = frame_in(c.width, c.height, c.mode);
        EXPECT_EQ(f.x, c.frame.x);
        EXPECT_EQ(f.y, c.frame.y);
        EXPECT_EQ(f.w, c.frame.w);
        EXPECT_EQ(f.h, c.frame.h);
    }
}

TEST(ParseScaleMode, TakesTheThreeWordsOnly) {
    EXPECT_EQ(parse_scale_mode("sharp"), ScaleMode::sharp);
    EXPECT_EQ(parse_scale_mode("integer"), ScaleMode::integer);
    EXPECT_EQ(parse_scale_mode("square"), ScaleMode::square);
    // The match is of the whole word in its exact case: a prefix, a trailing space or the three
    // choices joined together are refused like an empty word.
    for (const char* word : {"", "Sharp", "int", "integer ", "4:3", "sharp|integer|square"}) {
        EXPECT_EQ(parse_scale_mode(word), std::nullopt) << '"' << word << '"';
    }
}

// Along one axis: `count` page pixels over `length` screen pixels, from the smallest
// window to a large full screen, whole multiples and every kind of fraction between.
struct Axis {
    int count, length;
};

std::vector<Axis> axes() {
    std::vector<Axis> all;
    for (const int count : {320, 200}) {
        // A step of 37 shares no factor with 320 or 200, so the lengths fall on ever different
        // fractions of a page pixel.
        for (int length = count; length <= 2200; length += 37) {
            all.push_back({count, length});
        }
        for (int k = 1; k <= 6; ++k) {
            all.push_back({count, k * count});
            // One screen pixel more or less than a whole multiple is the hardest to spread evenly.
            // With k = 1 the shorter one is below the page's own size, 319 for 320; the tests of
            // the taps pass over it, while the one of the spans takes it.
            all.push_back({count, k * count + 1});
            all.push_back({count, k * count - 1});
        }
    }
    return all;
}

// How much of one screen pixel a page pixel fills, from 0 to 1. A tap shows its first page pixel
// and gives next_weight parts of blend_whole to the one after: at a quarter, first has 0.75, the
// next 0.25 and the others nothing.
double share_of(const Tap& tap, int page_pixel) {
    if (tap.first == page_pixel) {
        return 1.0 - tap.next_weight / double{blend_whole};
    }
    if (tap.first + 1 == page_pixel) {
        return tap.next_weight / double{blend_whole};
    }
    return 0;
}

TEST(TapsFor, BlendOnlyWhereTwoPagePixelsMeetAndKeepEveryWidth) {
    for (const Axis a : axes()) {
        // With fewer screen pixels than page pixels, a seam of its own for each pair is no longer
        // to be had, so such axes are left out.
        if (a.length < a.count) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << a.count << " over " << a.length);
        const std::vector<Tap> taps = taps_for(a.count, a.length);
        ASSERT_EQ(static_cast<int>(taps.size()), a.length);
        std::vector<int> blended(static_cast<std::size_t>(a.count));
        std::vector<double> width(static_cast<std::size_t>(a.count));
        for (std::size_t p = 0; p < taps.size(); ++p) {
            const Tap t = taps[p];
            ASSERT_GE(t.first, 0);
            ASSERT_LT(t.first, a.count);
            ASSERT_GE(t.next_weight, 0);
            // A full weight is not allowed: a screen pixel that shows the next page pixel alone
            // must name it as first with weight 0, which leaves one way to write each tap.
            ASSERT_LT(t.next_weight, blend_whole);
            if (p > 0) {
                ASSERT_GE(t.first, taps[p - 1].first);
            }
            if (t.next_weight > 0) {
                // The last page pixel has nothing after it, so a weight there would make the
                // drawing read past the end of the page.
                ASSERT_LT(t.first + 1, a.count);
                // Counted under the left page pixel of the pair, so this is the number of screen
                // pixels that blur the seam between j and j + 1.
                ++blended[static_cast<std::size_t>(t.first)];
            }
            width[static_cast<std::size_t>(t.first)] += share_of(t, t.first);
            // For the last page pixel the weight was just found to be 0, so skipping its missing
            // neighbour loses no width.
            if (t.first + 1 < a.count) {
                width[static_cast<std::size_t>(t.first) + 1] += share_of(t, t.first + 1);
            }
        }
        // For 320 over 480 this is 1.5: screen pixel 0 shows page pixel 0, pixel 1 shows half of
        // each and pixel 2 shows page pixel 1, which gives both their 1.5.
        const double true_width = double(a.length) / a.count;
        for (std::size_t j = 0; j < width.size(); ++j) {
            // One screen pixel at most blurs each edge, and no row or column is wider or
            // narrower than the others beyond the rounding of the blend weights.
            EXPECT_LE(blended[j], 1) << "page pixel " << j;
            EXPECT_NEAR(width[j], true_width, 1.0 / blend_whole) << "page pixel " << j;
        }
    }
}

TEST(TapsFor, WholeMultiplesAreNearestNeighbourOnly) {
    for (int k = 1; k <= 6; ++k) {
        const std::vector<Tap> taps = taps_for(320, 320 * k);
        for (std::size_t p = 0; p < taps.size(); ++p) {
            // At three times the size, screen pixels 0 to 2 show page pixel 0 and 3 to 5 show page
            // pixel 1, with no seam between them.
            EXPECT_EQ(taps[p].first, static_cast<int>(p) / k);
            EXPECT_EQ(taps[p].next_weight, 0);
        }
    }
}

TEST(TapsFor, TheMiddleOfEveryPagePixelIsShownUnblendedFromTwiceTheSize) {
    for (const Axis a : axes()) {
        // Below twice the size the middle can fall on a seam. At 1.25, page pixel 1 runs from 1.25
        // to 2.5 and its middle lies in screen pixel 1, which page pixel 0 shares.
        if (a.length < 2 * a.count) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << a.count << " over " << a.length);
        const std::vector<Tap> taps = taps_for(a.count, a.length);
        for (int j = 0; j < a.count; ++j) {
            // The same sum as the one that finds the middle of a page pixel in a drawn picture.
            // For 320 over 800, page pixel 1 runs from 2.5 to 5 and 3 * 800 / 640 gives 3, wholly
            // inside it.
            const auto middle = static_cast<std::size_t>((2 * j + 1) * a.length / (2 * a.count));
            EXPECT_EQ(taps[middle].first, j);
            EXPECT_EQ(taps[middle].next_weight, 0);
        }
    }
}

TEST(ScreenSpan, HoldsEveryScreenPixelThatShowsThePagePixels) {
    const int ranges[][2] = {{0, 1}, {0, 320}, {17, 18}, {16, 48}, {100, 101}, {319, 320}};
    for (const Axis a : axes()) {
        // The ranges reach up to page pixel 320, past the end of the 200 axis.
        if (a.count != 320) {
            continue;
        }
        const std::vector<Tap> taps = taps_for(a.count, a.length);
        for (const auto& r : ranges) {
            SCOPED_TRACE(testing::Message() << a.length << " [" << r[0] << ", " << r[1] << ")");
            const Span span = screen_span(a.count, a.length, r[0], r[1]);
            // Starts as an empty span turned inside out, so that the first pixel found sets both
            // ends.
            int shown_begin = a.length;
            int shown_end = 0;
            for (int p = 0; p < a.length; ++p) {
                const Tap t = taps[static_cast<std::size_t>(p)];
                // A page pixel shows either as the first of a tap or as the next with some weight.
                // For [17, 18) over 480 the span runs from 25.5 to 27: screen pixel 25 counts
                // because half of it is page pixel 17, though its first is 16.
                const bool shows = (t.first >= r[0] && t.first < r[1]) ||
                                   (t.next_weight > 0 && t.first + 1 >= r[0] && t.first + 1 < r[1]);
                if (shows) {
                    shown_begin = std::min(shown_begin, p);
                    shown_end = std::max(shown_end, p + 1);
                }
            }
            // The span may be too wide but not too narrow: a screen pixel missed here would not be
            // drawn again when its page pixel changes.
            EXPECT_LE(span.begin, shown_begin);
            EXPECT_GE(span.end, shown_end);
            // Not more than the pixel on each side that a weight rounded to nothing leaves.
            EXPECT_LE((span.end - span.begin) - (shown_end - shown_begin), 2);
        }
    }
}

}  // namespace
}  // namespace kubra::picture
