// icon_picture.cpp -- the game's icon: a corner of a maze drawn with the game's own sprites
//
// The sprites are built as at start-up, put on a black field as the game would show them,
// and every pixel of the game becomes a square of whole icon pixels.
#include "icon_picture.h"

#include <array>
#include <string_view>

#include "platform/headless/headless_machine.h"
#include "services/services.h"
#include "shell/sprites.h"
#include "state/game_state.h"

namespace kubra::icon {
namespace {

// Three cells of ten pixels a side and a black pixel round them (field_size): each sprite
// shows its picture one pixel right of and below where it is put.
constexpr int cell_size = 10;

// A corner of a maze, the player beside a diamond, and an enemy walking below it.
// clang-format off
constexpr std::array<std::string_view, 3> cells{
    "###",
    "#PD",
    "#.E",
};
// clang-format on

const Sprite* sprite_of(const GameState& gs, char cell) {
    switch (cell) {
        case '#':
            return &gs.green_wall_sprite;
        case 'P':
            return &gs.player_sprite;
        case 'D':
            return &gs.diamond_sprite;
        case 'E':
            return &gs.enemy_sprite;
        default:
            return nullptr;
    }
}

// The field's pixels, the colour numbers of the game, row by row.
std::vector<std::uint8_t> draw_field() {
    headless::HeadlessMachine machine({});
    Services sv(machine);
    GameState gs;
    sv.set_screen_mode();
    sv.clear_screen();
    build_sprites(gs, sv);
    for (std::size_t row = 0; row < cells.size(); ++row) {
        for (std::size_t column = 0; column < cells[row].size(); ++column) {
            if (const Sprite* sprite = sprite_of(gs, cells[row][column])) {
                sv.xor_sprite(*sprite, static_cast<int>(column) * cell_size,
                              static_cast<int>(row) * cell_size);
            }
        }
    }
    std::vector<std::uint8_t> field;
    for (int y = 0; y < field_size; ++y) {
        for (int x = 0; x < field_size; ++x) {
            field.push_back(
                sv.drawing_page()[static_cast<std::size_t>(y * platform::screen_width + x)]);
        }
    }
    return field;
}

std::vector<std::uint8_t> scaled(const std::vector<std::uint8_t>& field, int scale) {
    const int size = field_size * scale;
    std::vector<std::uint8_t> icon;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            icon.push_back(field[static_cast<std::size_t>(y / scale * field_size + x / scale)]);
        }
    }
    return icon;
}

}  // namespace

bool drawable_size(int size) {
    return size >= field_size && size <= 32 * field_size && size % field_size == 0;
}

std::vector<std::uint8_t> icon_picture(int size) {
    return scaled(draw_field(), size / field_size);
}

}  // namespace kubra::icon
