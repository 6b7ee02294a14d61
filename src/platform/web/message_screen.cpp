// message_screen.cpp -- two lines of text where the game's picture would be
#include "platform/web/message_screen.h"

#include <cstddef>
#include <string_view>

#include "services/font.h"

namespace kubra::web {
namespace {

constexpr int text_colour = 7;
constexpr int columns = platform::screen_width / 8;

// A line of text centred on text row `row` (1-25).
void put_line(platform::Page& page, int row, std::string_view text) {
    const int column = (columns - static_cast<int>(text.size())) / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& glyph = glyph_of(text[i]);
        const int x0 = (column + static_cast<int>(i)) * 8;
        for (int dy = 0; dy < 8; ++dy) {
            for (int dx = 0; dx < 8; ++dx) {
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

platform::Page message_screen(std::string_view first, std::string_view second) {
    platform::Page page{};
    put_line(page, 12, first);
    put_line(page, 14, second);
    return page;
}

}  // namespace kubra::web
