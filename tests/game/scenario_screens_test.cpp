// scenario_screens_test.cpp -- every screen and menu line of the game, reached by key scripts
//
// Each case plays the game from start-up on the headless machine and looks at the picture a
// player would see when the run stops (or ends), at the game's state and at the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/picture/digest.h"
#include "scenario.h"
#include "support/pages.h"

namespace kubra::test {
namespace {

using test::PrintTo;

using headless::EventKind;
using headless::Outcome;

struct PageText {
    int row;
    int column;
    const char* text;
    int colour;
};

struct SpriteAt {
    Sprite GameState::*sprite;
    int x;
    int y;
};

struct Spot {
    int x;
    int y;
    int colour;
};

struct ScreenCase {
    const char* name;  // the key script tests/game/scripts/NAME.keys
    std::vector<PageText> texts{};
    int pointer = 0;  // the menu line beside which the pointer stands; 0 for no pointer
    std::vector<SpriteAt> sprites{};
    std::vector<Spot> spots{};
    int lives = 5;
    int level = 0;
    double ends_at = -1;  // when the program ends, with nothing shown after that key
};

const std::vector<PageText> title_texts{
    {6, 10, "Kubra ver.0.002.5", 1}, {8, 6, "By ", 4},      {12, 15, "Play game", 10},
    {14, 15, "Instructions", 2},     {16, 15, "Intro", 12}, {18, 15, "Quit", 11},
};
// Red squares in the corners, of the rows along the top and bottom; a red frame round a
// black panel.
const std::vector<SpriteAt> title_sprites{
    {&GameState::player_sprite, 0, 0},
    {&GameState::player_sprite, 300, 0},
    {&GameState::player_sprite, 0, 180},
    {&GameState::player_sprite, 300, 180},
};
const std::vector<Spot> title_spots{{15, 5, 0}, {85, 75, 4}, {215, 155, 4}, {200, 140, 0}};

const std::vector<PageText> level_one_briefing_texts{
    {1, 1, "  The man decided to try his first", 1},
    {5, 1, "matter was unatainable.", 1},
    {6, 1, "Level 1", 4},
    {7, 1, "Objective:", 10},
    {8, 1, "Collect all diamonds", 10},
    {9, 1, "    Press any key to continue", 15},
};
// A light cyan page, and the front face of the box filled red.
const std::vector<Spot> level_one_briefing_spots{{319, 100, 11}, {140, 160, 4}};

const std::vector<PageText> quit_texts{
    {1, 1, "Kubra ver 0.002.5", 10},
    {4, 1, "   Thank you for playing this game!", 11},
    {5, 1, "   I hope you enjoyed it!", 11},
    {8, 1, "   Auther:   ", 12},
    {9, 1, "   Official Website:", 12},
    {11, 1, "   Email:    ", 12},
    {12, 1, "    Press any key to continue", 15},
};

std::vector<PageText> lives_menu_texts(const char* lives_line) {
    return {{9, 10, lives_line, 4}, {12, 15, "Continue", 12}, {14, 15, "Give Up", 9}};
}
// A yellow frame round a black panel.
const std::vector<Spot> lives_menu_spots{{85, 75, 14}, {215, 155, 14}, {200, 140, 0}};

// The title menu's picture, the pointer beside the line.
ScreenCase title_menu(const char* name, int pointer = 1) {
    return {.name = name,
            .texts = title_texts,
            .pointer = pointer,
            .sprites = title_sprites,
            .spots = title_spots};
}

// The lives menu after the first death on level one, the pointer beside "Continue".
ScreenCase lives_menu(const char* name) {
    return {.name = name,
            .texts = lives_menu_texts("You have 4 Lives left "),
            .pointer = 1,
            .spots = lives_menu_spots,
            .lives = 4,
            .level = 1};
}

const ScreenCase screen_cases[] = {
    title_menu("title-menu"),
    // The pointer stops at both ends of the title menu, and keys without a meaning leave
    // it where it is; menu_test counts the pictures of each move.
    title_menu("title-pointer-down-past-quit", 4),
    title_menu("title-pointer-up-past-play-game"),
    title_menu("title-keys-without-meaning"),
    // Row 4 is left out: the enemy and hazard pictures after row 5 mix with its letters.
    {.name = "instructions",
     .texts = {{1, 1, "You are the red block on the screen:", 14},
               {3, 1, "  the numeric keypad to move your guy.", 14},
               {5, 1, "Touch any enimies such as:", 14},
               {6, 1, "Or not let the clock reach zero", 14},
               {8, 1, "level.", 14},
               {9, 1, "Press any key to continue", 15}},
     .sprites = {{&GameState::player_sprite, 290, 0}}},
    // Enter ends the instructions and is used up: it does not start a game.
    title_menu("instructions-back-to-title"),
    {.name = "intro-page-one",
     .texts = {{1, 1, "   The world is in a disorder.", 1},
               {4, 1, "to create matter out of anti matter,that", 1},
               {8, 1, "particles. Only one man can save us all.", 1},
               {9, 1, "    Press any key to continue", 15}},
     .spots = {{140, 160, 4}, {300, 100, 0}}},
    {.name = "intro-page-two",
     .texts = {{1, 1, "He was partially infected by the void,", 1},
               {2, 1, "and it gave him the power to fix the ", 1},
               {8, 1, "   He sees these as.... Kubra.", 1},
               {9, 1, "    Press any key to continue", 15}},
     .spots = {{140, 160, 0}, {100, 160, 1}}},
    title_menu("intro-back-to-title"),
    {.name = "quit", .texts = quit_texts, .ends_at = 3},
    {.name = "quit-by-esc", .texts = quit_texts, .ends_at = 3},
    {.name = "level-one-briefing",
     .texts = level_one_briefing_texts,
     .spots = level_one_briefing_spots,
     .level = 1},
    {.name = "level-one-set-up",
     .sprites = {{&GameState::player_sprite, 20, 100},
                 {&GameState::enemy_sprite, 10, 10},
                 {&GameState::enemy_sprite, 70, 30},
                 {&GameState::enemy_sprite, 110, 10},
                 {&GameState::enemy_sprite, 290, 10},
                 {&GameState::enemy_sprite, 160, 110},
                 {&GameState::diamond_sprite, 290, 170},
                 {&GameState::diamond_sprite, 70, 170},
                 {&GameState::diamond_sprite, 30, 10},
                 {&GameState::diamond_sprite, 200, 10},
                 {&GameState::diamond_sprite, 220, 10},
                 {&GameState::green_wall_sprite, 0, 0},
                 {&GameState::green_wall_sprite, 300, 180},
                 {&GameState::green_wall_sprite, 20, 10},
                 {&GameState::green_wall_sprite, 170, 170}},
     .level = 1},
    {.name = "esc-from-level-one",
     .texts = title_texts,
     .pointer = 1,
     .sprites = title_sprites,
     .level = 1},
    {.name = "play-game-after-esc-from-level-one",
     .texts = level_one_briefing_texts,
     .spots = level_one_briefing_spots,
     .level = 1},
    lives_menu("lives-menu"),
    lives_menu("lives-menu-pointer-past-both-ends"),
    {.name = "give-up",
     .texts = lives_menu_texts("You have 4 Lives left "),
     .pointer = 2,
     .lives = 4,
     .level = 1,
     .ends_at = 6.5},
    {.name = "esc-in-lives-menu",
     .texts = lives_menu_texts("You have 4 Lives left "),
     .pointer = 1,
     .lives = 4,
     .level = 1,
     .ends_at = 6.5},
    // Die, Continue, leave with Esc, start a new game and die again: the count goes on.
    {.name = "lives-carried-into-a-new-game",
     .texts = lives_menu_texts("You have 3 Lives left "),
     .pointer = 1,
     .lives = 3,
     .level = 1},
    // Only Space leaves the level-won screen; the other keys are dropped.
    {.name = "level-won",
     .texts = {{1, 1, "You have beat this level!", 15}},
     .lives = 6,
     .level = 2},
    // Only Space leaves the level-two briefing either.
    {.name = "level-two-briefing",
     .texts = {{1, 1, "     The man needed a new kind of", 2},
               {5, 1, "kind of matter it is.", 2},
               {6, 1, "Level 2", 14},
               {7, 1, "Colect far diamond", 9},
               {8, 1, "Press Space", 9}},
     .spots = {{319, 100, 6}, {140, 160, 6}, {100, 160, 4}},
     .lives = 6,
     .level = 2},
    {.name = "level-two-set-up",
     .texts = {{1, 1, "Time =", 1}, {1, 8, " 99 ", 1}},
     .sprites = {{&GameState::player_sprite, 10, 90},
                 {&GameState::enemy_sprite, 10, 60},
                 {&GameState::enemy_sprite, 10, 120},
                 {&GameState::enemy_sprite, 110, 20},
                 {&GameState::enemy_sprite, 160, 50},
                 {&GameState::enemy_sprite, 280, 20},
                 {&GameState::enemy_sprite, 290, 110},
                 {&GameState::diamond_sprite, 200, 50},
                 {&GameState::diamond_sprite, 120, 140},
                 {&GameState::diamond_sprite, 270, 120},
                 {&GameState::diamond_sprite, 290, 90},
                 {&GameState::yellow_wall_sprite, 0, 10},
                 {&GameState::yellow_wall_sprite, 300, 180},
                 {&GameState::yellow_wall_sprite, 130, 20},
                 {&GameState::yellow_wall_sprite, 130, 170}},
     .lives = 6,
     .level = 2},
    {.name = "esc-from-level-two",
     .texts = title_texts,
     .pointer = 1,
     .sprites = title_sprites,
     .lives = 6,
     .level = 2},
    // "Play game" starts from level one again, whatever level was left.
    {.name = "play-game-after-esc-from-level-two",
     .texts = level_one_briefing_texts,
     .spots = level_one_briefing_spots,
     .lives = 6,
     .level = 1},
    {.name = "demo-end",
     .texts = {{1, 1, "   Kubra ver. 0.002.5", 10},
               {2, 1, "  You have reached the end of the demo.", 10},
               {4, 1, "Unfortunetly,I have abondoned this", 2},
               {5, 1, "game.I no longer am intersted in ", 2},
               {9, 1, "brand new engine and format!", 2},
               {11, 1, "   Thank you for playing this game!", 11},
               {15, 1, "   Auther:   ", 12},
               {19, 1, "    Press any key to continue", 15}},
     .lives = 6,
     .level = 3,
     .ends_at = 28},
};

class Screens : public testing::TestWithParam<ScreenCase> {};

TEST_P(Screens, ShowWhatThePlayerShouldSee) {
    const ScreenCase& c = GetParam();
    const GameRun run = game_run(c.name);
    SCOPED_TRACE(replay(run));
    SCOPED_TRACE(wanted_in(__FILE__, std::string("screen_cases, case \"") + c.name + "\""));
    const headless::RunResult result = play(run);

    if (c.ends_at < 0) {
        ASSERT_EQ(result.outcome, Outcome::stopped) << "the game ended early";
    } else {
        ASSERT_EQ(result.outcome, Outcome::ended);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.end_time, seconds(c.ends_at));
        for (const headless::Event& event : result.events) {
            const bool shows = event.kind == EventKind::present || event.kind == EventKind::print;
            EXPECT_FALSE(shows && event.t >= seconds(c.ends_at))
                << "something was shown after the last key: " << headless::to_json(event);
        }
    }

    const platform::Page& page = result.visible_page;
    for (const PageText& text : c.texts) {
        EXPECT_EQ(text_on_page(page, text.row, text.column, text.text, text.colour), "");
    }
    EXPECT_EQ(pointer_line(page), c.pointer);
    for (const SpriteAt& at : c.sprites) {
        EXPECT_EQ(sprite_on_page(page, result.state.*at.sprite, at.x, at.y), "");
    }
    for (const Spot& spot : c.spots) {
        EXPECT_EQ(pixel(page, spot.x, spot.y), spot.colour)
            << "at (" << spot.x << ", " << spot.y << ")";
    }
    EXPECT_EQ(result.state.lives, c.lives);
    EXPECT_EQ(result.state.level, c.level);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Screens, testing::ValuesIn(screen_cases),
                         case_name<ScreenCase>);

// The sprites are built on the hidden page: nothing but blank pages is shown before the
// title menu has drawn its picture.
TEST(StartUp, TheScreenStaysBlankUntilTheFirstTitlePicture) {
    const GameRun run = game_run("title-menu");
    SCOPED_TRACE(replay(run));
    const headless::RunResult result = play(run);
    const std::uint64_t blank = picture::page_digest(platform::Page{});

    const auto& events = result.events;
    const auto title_drawn = std::find_if(events.begin(), events.end(), [](const auto& event) {
        return event.kind == EventKind::print && event.text == "Play game";
    });
    const auto first_picture = std::find_if(events.begin(), events.end(), [&](const auto& event) {
        return event.kind == EventKind::present && event.digest != blank;
    });
    ASSERT_NE(title_drawn, events.end());
    ASSERT_NE(first_picture, events.end());
    EXPECT_LT(title_drawn, first_picture) << "a picture was shown before the title menu's";
}

}  // namespace
}  // namespace kubra::test
