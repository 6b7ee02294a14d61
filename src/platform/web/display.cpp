// display.cpp -- the visible page on the canvas, scaled by the desktop window's rule and mode
#include "platform/web/display.h"

#include <array>
#include <cstddef>

#include "platform/palette.h"
#include "platform/picture/pause_banner.h"
#include "platform/web/page_calls.h"

namespace kubra::web {
namespace {

constexpr int banner_text_colour = 15;
constexpr int banner_box_colour = 0;

// The canvas takes its pixels as bytes R, G, B, A: little-endian words A B G R.
std::array<std::uint32_t, 16> canvas_colours() {
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const platform::Rgb c = platform::palette[i];
        // Alpha is always full, so the picture is opaque: r = 0xAA, g = 0x55, b = 0 gives
        // 0xFF0055AA, which lies in memory as AA 55 00 FF.
        colours[i] = 0xFF000000u | static_cast<std::uint32_t>(c.b) << 16 |
                     static_cast<std::uint32_t>(c.g) << 8 | c.r;
    }
    return colours;
}

}  // namespace

void Display::present(const platform::Page& page, const platform::PageRows& changed) {
    // Must come before the copy: page_ still holds the previous page, and if no draw came in
    // between, its digest would be lost once the rows are overwritten.
    tell_digest();
    platform::copy_rows(page, changed, page_);
    untold_ |= changed;
    digest_due_ = true;
    page_request_draw();
}

void Display::tell_digest() {
    if (!digest_due_) {
        return;
    }
    digest_due_ = false;
    page_presented(digester_.digest(page_, untold_));
    untold_.clear();
}

void Display::set_paused(bool paused) {
    paused_ = paused;
    page_request_draw();
}

void Display::set_scale(picture::ScaleMode mode) {
    scale_ = mode;
    // Only marked stale here, since the layout also needs the canvas size, which draw() receives.
    laid_out_ = false;
    page_request_draw();
}

void Display::draw(int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    // The stored size starts at 0 x 0, so the first draw that gets this far always allocates the
    // pixels.
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        laid_out_ = false;
        pixels_.reset(
            new std::uint32_t[static_cast<std::size_t>(width) * static_cast<std::size_t>(height)]);
    }
    if (!laid_out_) {
        picture_.set_target(canvas_colours(), width, height, scale_);
        laid_out_ = true;
        page_framed(picture_.frame().w, picture_.frame().h);
    }
    const picture::Pixels target{pixels_.get(), width, height, width};
    picture_.draw_all(page_, target);
    // Drawn over the finished picture and never into page_, so a redraw is enough to remove the
    // banner.
    if (paused_) {
        picture::draw_pause_banner(picture_.frame(), picture_.colour(banner_text_colour),
                                   picture_.colour(banner_box_colour), target);
    }
    page_put_picture(pixels_.get(), width, height);
    // Does nothing on a redraw for a pause, resize or mode change, unless a presented page's
    // digest is still due.
    tell_digest();
}

}  // namespace kubra::web
