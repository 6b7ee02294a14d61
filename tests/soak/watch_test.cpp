// watch_test.cpp -- the soak's watch: quiet over the game as it is, and naming the rule broken
// when a picture or the state is damaged
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "watched_run.h"

namespace kubra::soak {
namespace {

using platform::Page;

// Level one is set up at 2 s; then a few moves among the enemies' steps.
const std::string script = "clock 43200\n1 enter\n2 x\n2.5 down\n3 right\n3.5 up\n4 left\n";
constexpr platform::Micros until = 5'000'000;

TEST(Watch, FindsNoRuleBrokenInTheGame) {
    const WatchedRun run = run_watched(script, until);
    EXPECT_EQ(run.broken, "");
    EXPECT_FALSE(run.ended);
    EXPECT_EQ(run.counts.set_ups[1], 1);
    EXPECT_GT(run.counts.pictures_in_play, 40);
}

void xor_sprite(Page& page, const Sprite& sprite, int x, int y) {
    for (int row = 0; row < sprite.height; ++row) {
        for (int column = 0; column < sprite.width; ++column) {
            page[static_cast<std::size_t>((y + row) * platform::screen_width + x + column)] ^=
                sprite.pixels[static_cast<std::size_t>(row * sprite.width + column)];
        }
    }
}

// The player is the only red block on level one; its sprite's picture starts one pixel in.
void move_player_two_cells_right(Page& page, GameState& gs) {
    for (int i = 0; i < platform::screen_width * platform::screen_height; ++i) {
        if (page[static_cast<std::size_t>(i)] == 4) {
            const int x = i % platform::screen_width - 1;
            const int y = i / platform::screen_width - 1;
            xor_sprite(page, gs.player_sprite, x, y);
            xor_sprite(page, gs.player_sprite, x + 20, y);
            return;
        }
    }
}

// Enemy 5 walks along row 110; here it is drawn, and recorded, one row lower.
void move_enemy_5_off_its_row(Page& page, GameState& gs) {
    xor_sprite(page, gs.enemy_sprite, gs.enemy_x[5], gs.enemy_y[5]);
    gs.enemy_y[5] = static_cast<std::int16_t>(gs.enemy_y[5] + 10);
    xor_sprite(page, gs.enemy_sprite, gs.enemy_x[5], gs.enemy_y[5]);
}

struct Damage {
    const char* name;
    std::function<void(Page&, GameState&)> damage;  // done to the tenth picture in play
    std::string broken;                             // how the watch's message begins
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedPicture : public testing::TestWithParam<Damage> {};

TEST_P(DamagedPicture, BreaksTheRuleItShould) {
    const Damage& damage = GetParam();
    bool done = false;
    const WatchedRun run =
        run_watched(script, until, [&](Page& page, GameState& gs, const PlayWatch& watch) {
            if (!done && watch.counts().pictures_in_play == 9) {
                done = true;
                damage.damage(page, gs);
            }
        });
    ASSERT_TRUE(done);
    EXPECT_EQ(run.broken.substr(0, damage.broken.size()), damage.broken) << run.broken;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPicture,
    testing::Values(
        Damage{"a wall pixel gone", [](Page& page, GameState&) { page[5 * 320 + 5] = 0; },
               "a picture in play is not the level's walls"},
        Damage{"the player two cells on", move_player_two_cells_right, "the player went from"},
        Damage{"a life less without a death", [](Page&, GameState& gs) { --gs.lives; },
               "lives went from 5 to 4"},
        Damage{"enemy 5 off its row", move_enemy_5_off_its_row, "enemy 5 stands off its line"}),
    [](const testing::TestParamInfo<Damage>& test) {
        std::string name = test.param.name;
        for (char& c : name) {
            c = c == ' ' ? '_' : c;
        }
        return name;
    });

}  // namespace
}  // namespace kubra::soak
