// sprites.cpp -- drawing and capturing the eight sprites at start-up
#include "shell/sprites.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace kubra {

namespace {

// The three bitmap pictures, ten colour numbers a row, read one number at a time in a single
// pass from the first row to the last. Row r, column c is plotted at pixel (c, r), so pixel row
// and column 0 stay colour 0 and each picture shows at +1..+10 of where its sprite is put.
// clang-format off
constexpr std::array<std::uint8_t, 300> bitmap_data = {
    // Diamond: a 5x5 square at pixels 3-7 of each axis.
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 7, 7, 7, 7, 7, 0, 0, 0,
    0, 0, 7, 7, 7, 7, 7, 0, 0, 0,
    0, 0, 7, 7, 7, 7, 7, 0, 0, 0,
    0, 0, 7, 7, 7, 7, 7, 0, 0, 0,
    0, 0, 7, 7, 7, 7, 7, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // Splat: an eight-armed star. Rows 4, 6 and 7 do not mirror rows 2 and 3; that is its shape.
    15,  0,  0,  0, 15,  0,  0,  0,  0, 15,
     0, 15,  0,  0, 15,  0,  0,  0, 15,  0,
     0,  0, 15,  0, 15,  0,  0, 15,  0,  0,
     0,  0,  0, 15, 15,  0, 15,  0,  0,  0,
    15, 15, 15, 15, 15, 15, 15, 15, 15, 15,
     0,  0,  0,  0, 15, 15,  0,  0,  0,  0,
     0,  0,  0, 15, 15,  0, 15,  0,  0,  0,
     0,  0, 15,  0, 15,  0,  0, 15,  0,  0,
     0, 15,  0,  0, 15,  0,  0,  0, 15,  0,
    15,  0,  0,  0, 15,  0,  0,  0,  0, 15,
    // Hazard: a diagonal cross.
    4, 0, 0, 0, 0, 0, 0, 0, 0, 4,
    0, 4, 0, 0, 0, 0, 0, 0, 4, 0,
    0, 0, 4, 0, 0, 0, 0, 4, 0, 0,
    0, 0, 0, 4, 0, 0, 4, 0, 0, 0,
    0, 0, 0, 0, 4, 4, 0, 0, 0, 0,
    0, 0, 0, 0, 4, 4, 0, 0, 0, 0,
    0, 0, 0, 4, 0, 0, 4, 0, 0, 0,
    0, 0, 4, 0, 0, 0, 0, 4, 0, 0,
    0, 4, 0, 0, 0, 0, 0, 0, 4, 0,
    4, 0, 0, 0, 0, 0, 0, 0, 0, 4,
};
// clang-format on

constexpr Colour arrow_colour = colour::light_blue;

// Each picture is drawn on the cleared page at pixels 1-10, captured from (0, 0) to (10, 10)
// and the page cleared again, so neighbouring cells never share a coloured pixel.
Sprite capture_and_clear(Services& sv) {
    Sprite sprite = sv.capture_sprite(0, 0, 10, 10);
    sv.clear_screen();
    return sprite;
}

Sprite square_sprite(Services& sv, Colour colour) {
    sv.draw_filled_box(1, 1, 10, 10, colour);
    return capture_and_clear(sv);
}

// Plots the next 100 numbers of the bitmap data.
Sprite bitmap_sprite(Services& sv, std::size_t& next_number) {
    for (int y = 1; y <= 10; ++y) {
        for (int x = 1; x <= 10; ++x) {
            sv.plot_pixel(x, y, bitmap_data[next_number++]);
        }
    }
    return capture_and_clear(sv);
}

// The arrow alone has no margin: its shaft starts in the sprite's own column 0, and its tip
// is at column 10, row 5, so it points at the menu line beside it.
Sprite arrow(Services& sv) {
    sv.draw_line(10, 10, 20, 10, arrow_colour);
    sv.draw_line(20, 10, 15, 5, arrow_colour);
    sv.draw_line(20, 10, 15, 15, arrow_colour);
    Sprite sprite = sv.capture_sprite(10, 5, 20, 15);
    sv.clear_screen();
    return sprite;
}

}  // namespace

void build_sprites(GameState& gs, Services& sv) {
    std::size_t next_number = 0;
    gs.arrow_sprite = arrow(sv);
    gs.player_sprite = square_sprite(sv, colour::red);
    gs.green_wall_sprite = square_sprite(sv, colour::green);
    gs.diamond_sprite = bitmap_sprite(sv, next_number);
    gs.enemy_sprite = square_sprite(sv, colour::blue);
    gs.splat_sprite = bitmap_sprite(sv, next_number);
    gs.yellow_wall_sprite = square_sprite(sv, colour::yellow);
    gs.hazard_sprite = bitmap_sprite(sv, next_number);
}

}  // namespace kubra
