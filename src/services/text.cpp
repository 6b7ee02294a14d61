// text.cpp -- text in 8x8 cells: cursor, colour, the fit rule, line ends and the scroll
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "services/font.h"
#include "services/services.h"

namespace kubra {
namespace {

constexpr int cell = 8;
constexpr int columns = 40;
constexpr int window_rows = 24;  // row 25 lies below the scrolling window

}  // namespace

void Services::set_text_colour(int colour) {
    begin_service();
    text_colour_ = colour_number(colour);
}

void Services::locate_text(int row, int column) {
    begin_service();
    cursor_row_ = std::clamp(row, 1, window_rows);
    cursor_column_ = std::clamp(column, 1, columns);
}

void Services::print_text(const std::string& text, bool line_end) {
    begin_service();
    write_text(text, line_end);
}

void Services::print_number(int value, bool line_end) {
    begin_service();
    const long long magnitude = std::llabs(static_cast<long long>(value));
    write_text((value < 0 ? "-" : " ") + std::to_string(magnitude) + " ", line_end);
}

void Services::write_text(const std::string& text, bool line_end) {
    // A text longer than the rest of the row starts on the next one; from column 1 a
    // longer text simply runs on past the edge.
    const int room = columns + 1 - cursor_column_;
    if (std::cmp_greater(text.size(), room) && cursor_column_ != 1) {
        end_line();
    }
    machine_.on_print(cursor_row_, cursor_column_, text_colour_, text);
    for (const char c : text) {
        if (cursor_column_ > columns) {
            end_line();
        }
        put_char(c);
        ++cursor_column_;
    }
    if (line_end) {
        end_line();
    }
}

void Services::put_char(char c) {
    const Glyph& glyph = glyph_of(c);
    const int left = (cursor_column_ - 1) * cell;
    const int top = (cursor_row_ - 1) * cell;
    const auto ink = static_cast<std::uint8_t>(text_colour_);
    platform::Page& page = canvas(top, top + cell - 1);
    for (int dy = 0; dy < cell; ++dy) {
        const unsigned bits = glyph[static_cast<std::size_t>(dy)];
        for (int dx = 0; dx < cell; ++dx) {
            const bool set = (bits & (0x80u >> dx)) != 0;
            page[pixel_index(left + dx, top + dy)] = set ? ink : 0;
        }
    }
}

void Services::end_line() {
    cursor_column_ = 1;
    if (cursor_row_ < window_rows) {
        ++cursor_row_;
        return;
    }
    // On the last row the window scrolls up one text row; row 25 below it stays put.
    constexpr std::size_t row_bytes = platform::screen_width * cell;
    constexpr std::size_t window_bytes = row_bytes * window_rows;
    std::uint8_t* const window = canvas(0, cell * window_rows - 1).data();
    std::memmove(window, window + row_bytes, window_bytes - row_bytes);
    std::memset(window + window_bytes - row_bytes, 0, row_bytes);
}

}  // namespace kubra
