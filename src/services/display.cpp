// display.cpp -- the two pages: screen mode, clearing, pixels, boxes and presenting
#include <algorithm>
#include <utility>

#include "services/services.h"

namespace kubra {

void Services::set_screen_mode() {
    begin_service();
    // Nothing is shown here: the screen stays blank until the game first presents a page.
    pages_[0].fill(0);
    pages_[1].fill(0);
    cursor_row_ = 1;
    cursor_column_ = 1;
    text_colour_ = 15;
}

void Services::clear_screen() {
    begin_service();
    canvas().fill(0);
    cursor_row_ = 1;
    cursor_column_ = 1;
}

void Services::plot_pixel(int x, int y, int colour) {
    begin_service();
    if (on_page(x, y)) {
        canvas()[pixel_index(x, y)] = colour_number(colour);
    }
}

void Services::draw_filled_box(int x1, int y1, int x2, int y2, int colour) {
    begin_service();
    if (x1 > x2) {
        std::swap(x1, x2);
    }
    if (y1 > y2) {
        std::swap(y1, y2);
    }
    const int left = std::max(x1, 0);
    const int right = std::min(x2, platform::screen_width - 1);
    const int top = std::max(y1, 0);
    const int bottom = std::min(y2, platform::screen_height - 1);
    const std::uint8_t c = colour_number(colour);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            canvas()[pixel_index(x, y)] = c;
        }
    }
}

void Services::present_page() {
    begin_service();
    pages_[0] = pages_[1];
    machine_.show_page(pages_[0]);
}

}  // namespace kubra
