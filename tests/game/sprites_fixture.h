// sprites_fixture.h -- the services on the fake machine with the game's sprites built, and the
// pages a test expects them to draw
#pragma once

#include <gtest/gtest.h>

#include <span>

#include "play/cell.h"
#include "shell/sprites.h"
#include "support/fake_machine.h"

namespace kubra::test {

class SpritesFixture : public ::testing::Test {
  protected:
    // As start-up leaves them: the sprites built, the drawing page cleared.
    void SetUp() override {
        machine.out_of_keys_ends = true;
        sv.set_screen_mode();
        sv.clear_screen();
        build_sprites(gs, sv);
        painter.set_screen_mode();
    }

    // A blank page with nothing but the sprite at each of the cells.
    platform::Page alone(const Sprite& sprite, std::span<const Cell> cells) {
        painter.clear_screen();
        for (const Cell cell : cells) {
            painter.xor_sprite(sprite, cell.x, cell.y);
        }
        return painter.drawing_page();
    }
    platform::Page alone(const Sprite& sprite, Cell cell) { return alone(sprite, {&cell, 1}); }

    FakeMachine machine;
    Services sv{machine};
    GameState gs;

  private:
    FakeMachine painter_machine;
    Services painter{painter_machine};
};

}  // namespace kubra::test
