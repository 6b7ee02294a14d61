// text_lines.h -- printing the screens' constant text tables
#pragma once

#include <span>

#include "services/services.h"

namespace kubra {

// A line of a text printed from the cursor onwards, row after row.
struct TextLine {
    Colour colour;
    const char* text;
};

// A line of text at a fixed text row and column.
struct PlacedText {
    Colour colour;
    int row;
    int column;
    const char* text;
};

// Prints each line with line end. The text colour is set before the first line and again
// wherever it changes, so each colour group is preceded by one set_text_colour.
void print_lines(Services& sv, std::span<const TextLine> lines);

// Prints each text with line end at its place, after its own set_text_colour and locate_text.
void print_placed(Services& sv, std::span<const PlacedText> texts);

}  // namespace kubra
