// icon_drawing.cpp -- the icon's field drawn with the game's own sprites, and written as a source
#include "icon_drawing.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "icon_picture.h"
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

}  // namespace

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

std::string field_source(const std::vector<std::uint8_t>& field) {
    std::string source =
        "// icon_field.cpp -- the icon's field of colour numbers: generated, do not edit\n"
        "//\n"
        "// Drawn with the game's own sprites by kubra-make-icon (tools/icon_drawing.cpp);\n"
        "// after a change to the sprites, remake it with\n"
        "//   build/default/tools/kubra-make-icon > share/icon_field.cpp\n"
        "#include \"icon_picture.h\"\n"
        "\n"
        "namespace kubra::icon {\n"
        "\n"
        "// clang-format off\n"
        "const std::array<std::string_view, field_size> field_rows{\n";
    for (int y = 0; y < field_size; ++y) {
        source += "    \"";
        for (int x = 0; x < field_size; ++x) {
            source += colour_digit(field[static_cast<std::size_t>(y * field_size + x)]);
        }
        source += "\",\n";
    }
    source +=
        "};\n"
        "// clang-format on\n"
        "\n"
        "}  // namespace kubra::icon\n";
    return source;
}

}  // namespace kubra::icon
