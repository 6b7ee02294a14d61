// make_icon.cpp -- draws the desktop icon with the game's own sprites and writes it as a PNG
//
// Run at build time as `kubra-make-icon SIZE FILE`, SIZE a multiple of 32: the sprites are
// built as at start-up, put on a black field as the game would show them, and every pixel
// of the game becomes a square of whole icon pixels.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "platform/headless/png.h"
#include "services/services.h"
#include "shell/game_state.h"
#include "shell/sprites.h"

namespace kubra {
namespace {

// Three cells of ten pixels a side and a black pixel round them: each sprite shows its
// picture one pixel right of and below where it is put.
constexpr int field_size = 32;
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

std::optional<int> icon_size(const std::string& text) {
    char* end = nullptr;
    const long size = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || size < field_size || size > 32 * field_size || size % field_size != 0) {
        return std::nullopt;
    }
    return static_cast<int>(size);
}

}  // namespace
}  // namespace kubra

int main(int argc, char** argv) {
    const std::optional<int> size = argc == 3 ? kubra::icon_size(argv[1]) : std::nullopt;
    if (!size) {
        std::fprintf(stderr, "usage: kubra-make-icon SIZE FILE (SIZE 32, 64, 96 ... 1024)\n");
        return 2;
    }
    const std::vector<std::uint8_t> icon =
        kubra::scaled(kubra::draw_field(), *size / kubra::field_size);
    try {
        kubra::headless::write_png(argv[2], *size, *size, icon);
    } catch (const kubra::headless::OutputError& error) {
        std::fprintf(stderr, "kubra-make-icon: %s\n", error.what());
        return 1;
    }
    return 0;
}
