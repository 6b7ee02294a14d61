// fill.cpp -- the flood fill bounded by its own colour, over a work list of its own
#include <vector>

#include "services/services.h"

namespace kubra {

void Services::flood_fill(int x, int y, int colour) {
    begin_service();
    const std::uint8_t c = colour_number(colour);
    if (!on_page(x, y) || canvas()[pixel_index(x, y)] == c) {
        return;
    }
    // A pixel is coloured as it joins the list, so none joins twice and a whole page
    // needs at most one entry per pixel, all on the heap rather than the call stack.
    std::vector<std::size_t> pending;
    pending.reserve(1024);
    auto visit = [&](int px, int py) {
        if (on_page(px, py) && canvas()[pixel_index(px, py)] != c) {
            canvas(py, py)[pixel_index(px, py)] = c;
            pending.push_back(pixel_index(px, py));
        }
    };
    visit(x, y);
    while (!pending.empty()) {
        const std::size_t at = pending.back();
        pending.pop_back();
        const int px = static_cast<int>(at % platform::screen_width);
        const int py = static_cast<int>(at / platform::screen_width);
        visit(px - 1, py);
        visit(px + 1, py);
        visit(px, py - 1);
        visit(px, py + 1);
    }
}

}  // namespace kubra
