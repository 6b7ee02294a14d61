// display.cpp -- the two pages: screen mode, clearing, pixels, boxes and presenting
#include <algorithm>

#include "services/services.h"

namespace kubra {

void Services::set_screen_mode() {
    begin_service();
    // Nothing is shown here: the screen stays blank until the game first presents a page.
    pages_[0].fill(0);
    pages_[1].fill(0);
    // Both pages now hold zeros, so the next present has no row to copy.
    drawn_.clear();
    // Every row still goes to the machine at the next present, even if nothing is drawn before it.
    unshown_ = platform::PageRows::all();
    cursor_row_ = 1;
    cursor_column_ = 1;
    text_colour_ = colour::white;
}

void Services::clear_screen() {
    begin_service();
    canvas(0, platform::screen_height - 1).fill(0);
    cursor_row_ = 1;
    cursor_column_ = 1;
}

void Services::plot_pixel(int x, int y, int colour) {
    begin_service();
    // Without this test, x = -1 on row 1 would index the last pixel of row 0.
    if (on_page(x, y)) {
        canvas(y, y)[pixel_index(x, y)] = colour_number(colour);
    }
}

Services::Span Services::on_page_part(int x1, int y1, int x2, int y2) {
    // Only the near edges are clamped up and the far edges down, so x from -9 to -3 gives left 0,
    // right -3: empty.
    return Span{std::max(std::min(x1, x2), 0), std::max(std::min(y1, y2), 0),
                std::min(std::max(x1, x2), platform::screen_width - 1),
                std::min(std::max(y1, y2), platform::screen_height - 1)};
}

void Services::draw_filled_box(int x1, int y1, int x2, int y2, int colour) {
    begin_service();
    const Span box = on_page_part(x1, y1, x2, y2);
    if (box.left > box.right || box.top > box.bottom) {
        return;
    }
    const std::uint8_t c = colour_number(colour);
    platform::Page& page = canvas(box.top, box.bottom);
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            page[pixel_index(x, y)] = c;
        }
    }
}

void Services::present_page() {
    begin_service();
    platform::copy_rows(pages_[1], drawn_, pages_[0]);
    // Must precede the clearing of drawn_, or the rows just copied would not be reported to the
    // machine.
    unshown_ |= drawn_;
    drawn_.clear();
    machine_.show_page(pages_[0], unshown_);
    unshown_.clear();
}

}  // namespace kubra
