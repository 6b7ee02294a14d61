// diamonds.cpp -- taking and drawing diamonds
#include "play/diamonds.h"

#include <cstddef>

namespace kubra {

// Keeps a level's diamond table and ls.diamond_state in step by index. The same XOR blit serves
// both ways: it shows a diamond at set-up and removes it when repeated on the taking.
void take_diamonds(GameState& gs, Services& sv, LevelState& ls, std::span<const Diamond> diamonds) {
    const Cell player{ls.player_x, ls.player_y};
    for (std::size_t i = 0; i < diamonds.size(); ++i) {
        const Diamond& diamond = diamonds[i];
        if (diamond.cell != player || ls.diamond_state[i] != DiamondState::present) {
            continue;
        }
        ls.diamond_state[i] = DiamondState::taken;
        sv.play_tone(300, 5.0f);
        if (diamond.far) {
            // The level loop wins on 0, so level two's far diamond can take the count from 4
            // straight to 0.
            ls.diamonds_left = 0;
        } else {
            --ls.diamonds_left;
        }
        sv.xor_sprite(gs.diamond_sprite, diamond.cell.x, diamond.cell.y);
        sv.present_page();
    }
}

void draw_diamonds(GameState& gs, Services& sv, std::span<const Diamond> diamonds,
                   std::span<const int> draw_order) {
    for (const int number : draw_order) {
        const Cell cell = diamonds[static_cast<std::size_t>(number - 1)].cell;
        sv.xor_sprite(gs.diamond_sprite, cell.x, cell.y);
    }
}

}  // namespace kubra
