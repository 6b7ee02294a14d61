// end_screen.cpp -- the picture after the end of the game
#include "platform/web/end_screen.h"

#include <cstddef>
#include <string_view>

#include "services/font.h"

namespace kubra::web {
namespace {

// Builds the closing picture in memory and returns it, presenting nothing itself. end_screen
// starts from a zero-filled page, and put_line sets only the pixels whose glyph bits are on, so
// the background keeps colour 0.
constexpr int text_colour = 7;
constexpr int columns = platform::screen_width / 8;

// A line of text centred on text row `row` (1-25).
void put_line(platform::Page& page, int row, std::string_view text) {
    // With 40 columns, a text of 16 characters starts at column 12. The text must fit the columns,
    // as nothing below clips it.
    const int column = (columns - static_cast<int>(text.size())) / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& glyph = glyph_of(text[i]);
        const int x0 = (column + static_cast<int>(i)) * 8;
        for (int dy = 0; dy < 8; ++dy) {
            for (int dx = 0; dx < 8; ++dx) {
                // The top bit of a glyph byte is its leftmost pixel.
                if ((glyph[static_cast<std::size_t>(dy)] & (0x80u >> dx)) != 0) {
                    const int y = (row - 1) * 8 + dy;
                    page[static_cast<std::size_t>(y * platform::screen_width + x0 + dx)] =
                        text_colour;
                }
            }
        }
    }
}

}  // namespace

platform::Page end_screen() {
    platform::Page page{};
    put_line(page, 12, "Kubra has ended.");
    put_line(page, 14, "Press a key to play again.");
    return page;
}

}  // namespace kubra::web
