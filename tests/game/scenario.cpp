// scenario.cpp -- what to ask of whole games: their events, and the pictures on their pages
#include "scenario.h"

#include <sstream>

#include "services/font.h"
#include "support/pages.h"

namespace kubra::test {

// Matches are copied in trace order, and a run without such an event gives an empty vector.
// tones_of and last_key_time both filter through here, so they depend on that order too.
std::vector<headless::Event> events_of(const headless::RunResult& result,
                                       headless::EventKind kind) {
    std::vector<headless::Event> found;
    for (const headless::Event& event : result.events) {
        if (event.kind == kind) {
            found.push_back(event);
        }
    }
    return found;
}

std::vector<headless::Event> tones_of(const headless::RunResult& result, int hz) {
    std::vector<headless::Event> found;
    for (const headless::Event& tone : events_of(result, headless::EventKind::tone)) {
        if (tone.hz == hz) {
            found.push_back(tone);
        }
    }
    return found;
}

// Takes the last key event of the trace. A run in which no key entered gives 0, so a caller
// comparing times with it sees the start of the run.
platform::Micros last_key_time(const headless::RunResult& result) {
    const std::vector<headless::Event> keys = events_of(result, headless::EventKind::key);
    return keys.empty() ? 0 : keys.back().t;
}

std::string text_on_page(const platform::Page& page, int row, int column, std::string_view text,
                         int colour) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& glyph = glyph_of(text[i]);
        // Text rows and columns count from 1 and a cell is 8 pixels square, so row 9, column 10
        // starts at pixel (72, 64).
        const int left = (column - 1 + static_cast<int>(i)) * 8;
        const int top = (row - 1) * 8;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The highest bit of a glyph's row is its leftmost pixel: x = 0 shifts by 7, x = 7
                // by 0.
                const bool ink = ((glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1) != 0;
                const int got = pixel(page, left + x, top + y);
                // The paper is held to colour 0 as strictly as the ink to its colour, so remains
                // of an earlier picture under the text count as a difference.
                if (got != (ink ? colour : 0)) {
                    std::ostringstream out;
                    out << "\"" << text << "\" at row " << row << ", column " << column
                        << ": character " << i + 1 << " '" << text[i] << "' has colour " << got
                        << " at (" << left + x << ", " << top + y << "), want "
                        << (ink ? colour : 0);
                    return out.str();
                }
            }
        }
    }
    return "";
}

std::string sprite_on_page(const platform::Page& page, const Sprite& sprite, int x, int y) {
    for (int dy = 1; dy <= 10; ++dy) {
        for (int dx = 1; dx <= 10; ++dx) {
            // The picture's row 0 and column 0 are skipped on both sides, and the sprite's width
            // is the stride. A sprite at (20, 100) is compared over pixels (21, 101) to (30, 110),
            // its first one at index width + 1.
            const int want = sprite.pixels[static_cast<std::size_t>(dy * sprite.width + dx)];
            const int got = pixel(page, x + dx, y + dy);
            if (got != want) {
                std::ostringstream out;
                out << "sprite at (" << x << ", " << y << "): colour " << got << " at (" << x + dx
                    << ", " << y + dy << "), want " << want;
                return out.str();
            }
        }
    }
    return "";
}

int pointer_line(const platform::Page& page) {
    int found = 0;
    for (int line = 1; line <= 4; ++line) {
        const int top = 87 + 16 * (line - 1);
        bool drawn = false;
        for (int y = top; y <= top + 10; ++y) {
            // The search stops at x = 104, short of the menu texts at column 15, which start at x
            // = 112. "Give Up" is itself in colour 9 and would otherwise pass for the pointer.
            for (int x = 94; x <= 104; ++x) {
                drawn = drawn || pixel(page, x, y) == 9;
            }
        }
        if (drawn) {
            // Once a second line is found the result is -1, and it stays so, because only 0 lets a
            // line number in.
            found = found == 0 ? line : -1;
        }
    }
    return found;
}

std::string wanted_in(std::string_view file, std::string_view place) {
    const std::string_view source = KUBRA_SOURCE_DIR "/";
    // A file name that does not begin with the source directory is kept as it came.
    if (file.starts_with(source)) {
        file.remove_prefix(source.size());
    }
    return "what this scenario wants is written by hand in " + std::string(file) + ", " +
           std::string(place) +
           ": KUBRA_REFRESH_EXPECTED=1 writes only the stored traces, not this; after a change "
           "that is meant, mend it there";
}

}  // namespace kubra::test
