// text_lines.cpp -- printing the screens' constant text tables
#include "screens/text_lines.h"

namespace kubra {

void print_lines(Services& sv, std::span<const TextLine> lines) {
    const TextLine* previous = nullptr;
    for (const TextLine& line : lines) {
        if (previous == nullptr || previous->colour != line.colour) {
            sv.set_text_colour(line.colour);
        }
        sv.print_text(line.text, true);
        previous = &line;
    }
}

void print_placed(Services& sv, std::span<const PlacedText> texts) {
    for (const PlacedText& text : texts) {
        sv.set_text_colour(text.colour);
        sv.locate_text(text.row, text.column);
        sv.print_text(text.text, true);
    }
}

}  // namespace kubra
