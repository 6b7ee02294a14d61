// colour.h -- the sixteen colours of the display, named, with their colour numbers
#pragma once

#include <cstdint>

namespace kubra {

// Unscoped, so that a colour goes to the services as its number; the namespace keeps the
// names apart (colour::red).
namespace colour {
enum Colour : std::int16_t {
    black = 0,
    blue = 1,
    green = 2,
    cyan = 3,
    red = 4,
    magenta = 5,
    brown = 6,
    light_grey = 7,
    dark_grey = 8,
    light_blue = 9,
    light_green = 10,
    light_cyan = 11,
    light_red = 12,
    light_magenta = 13,
    yellow = 14,
    white = 15,
};
}  // namespace colour
using colour::Colour;

}  // namespace kubra
