// menu_test.cpp -- the arrow-pointer selector's bounds and keys, and the key waits
#include <gtest/gtest.h>

#include <vector>

#include "screens/menu.h"
#include "sprites_fixture.h"
#include "support/pages.h"

namespace kubra::test {
namespace {

using MenuTest = SpritesFixture;

struct SelectorCase {
    const char* name;
    int last_choice;
    std::vector<int> keys;
    int choice;
    int presents;  // the first picture, then one for each move
};

// Every script ends in a confirm; the keys before it move, hit a bound or mean nothing.
const SelectorCase selector_cases[] = {
    {"enter at once", 4, {enter}, 1, 1},
    {"space at once", 2, {space}, 1, 1},
    {"up on the top line", 4, {'8', up, enter}, 1, 1},
    {"down to quit and past it", 4, {'2', down, '2', '2', down, enter}, 4, 4},
    {"down to give up and past it", 2, {down, '2', enter}, 2, 2},
    {"down then up", 4, {'2', '2', up, space}, 2, 4},
    {"keys without meaning", 4, {'4', '6', left, right, 'x', enter}, 1, 1},
};

TEST_F(MenuTest, SelectorMovesOneLinePerKeyAndPresentsOnlyOnAMove) {
    for (const SelectorCase& c : selector_cases) {
        SCOPED_TRACE(c.name);
        const platform::Page before = sv.drawing_page();
        const int presents_before = machine.shows;
        for (const int key : c.keys) {
            machine.type({key});
        }

        run_menu_selector(gs, sv, 1, c.last_choice, EscAction::end_program);

        EXPECT_EQ(gs.menu_choice, c.choice);
        EXPECT_EQ(machine.shows - presents_before, c.presents);
        EXPECT_EQ(machine.keys_left(), 0);
        // The confirm took the pointer off the drawing page; the screen still shows it at
        // the chosen line, its shaft on the sprite's row 5.
        EXPECT_EQ(page_diff(sv.drawing_page(), before), "");
        const int shaft_y = 87 + 16 * (c.choice - 1) + 5;
        EXPECT_EQ(pixel(sv.visible_page(), 94, shaft_y), 9);
        EXPECT_EQ(pixel(sv.visible_page(), 104, shaft_y), 9);
    }
}

TEST_F(MenuTest, EscInTheLivesMenuEndsTheProgramAtOnce) {
    machine.type({'2', esc, enter});
    try {
        run_menu_selector(gs, sv, 1, 2, EscAction::end_program);
        FAIL() << "the selector returned";
    } catch (const Exited& e) {
        EXPECT_EQ(e.status, 0);
    }
    EXPECT_EQ(machine.keys_left(), 1);
}

TEST_F(MenuTest, EscInTheTitleMenuEndsTheProgramAfterTheQuitScreensKey) {
    machine.type({esc, 'x'});
    const int presents_before = machine.shows;
    EXPECT_THROW(run_menu_selector(gs, sv, 1, 4, EscAction::quit_screen), Exited);
    EXPECT_EQ(machine.keys_left(), 0);
    EXPECT_GT(machine.shows - presents_before, 1) << "the quit screen was shown";
}

TEST_F(MenuTest, WaitForSpaceDropsEveryOtherKey) {
    machine.type({enter, esc, '2', up, 'x', space, 'q'});
    wait_for_space(sv);
    EXPECT_EQ(machine.keys_left(), 1);
}

TEST_F(MenuTest, WaitAnyKeyPromptsOnTheNextRowAndTakesOneKey) {
    sv.print_text("Some text", true);
    machine.type({enter, 'q'});
    const int presents_before = machine.shows;
    wait_any_key(sv);
    EXPECT_EQ(machine.keys_left(), 1);
    EXPECT_EQ(machine.shows - presents_before, 1);
    EXPECT_EQ(sv.cursor_row(), 3);
    EXPECT_EQ(sv.text_colour(), 15);
}

}  // namespace
}  // namespace kubra::test
