// walls.cpp -- drawing a level's walls
#include "play/walls.h"

namespace kubra {

void draw_walls(Services& sv, const Sprite& wall_sprite, std::span<const WallRun> border,
                const FieldMap& map) {
    const auto draw = [&](Cell cell) { sv.xor_sprite(wall_sprite, cell.x, cell.y); };
    for_each_border_cell(border, draw);
    for_each_inner_wall(map, draw);
}

}  // namespace kubra
