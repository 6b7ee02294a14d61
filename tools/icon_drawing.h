// icon_drawing.h -- the icon's field drawn with the game's own sprites, and written as a source
//
// kubra-make-icon writes the field into share/icon_field.cpp, the table the window and the
// installed icons take; the game's tests hold that file to what is drawn now.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kubra::icon {

// The field's colour numbers, row by row: the sprites built as at start-up and put on a
// black field as the game would show them.
std::vector<std::uint8_t> draw_field();

// share/icon_field.cpp for the field: the command that remakes it, and the table.
std::string field_source(const std::vector<std::uint8_t>& field);

}  // namespace kubra::icon
