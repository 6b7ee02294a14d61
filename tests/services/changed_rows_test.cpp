// changed_rows_test.cpp -- the rows a present copies and tells the machine have changed
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/fake_machine.h"
#include "support/names.h"

namespace kubra::test {
namespace {

using platform::PageRows;
using platform::screen_height;
using platform::screen_width;

// Checks which page rows the drawing services mark as changed, as the machine is told them at the
// next present. The table cases present once to clear earlier marks, make one call, present again
// and compare the rows told with the expected runs, both turned into text by way of PageRows. A
// long random run then checks the weaker rule that no changed row goes untold, and that the
// visible page still equals the drawing page.
PageRows rows_of(const std::vector<std::pair<int, int>>& runs) {
    PageRows rows;
    for (const auto& [first, last] : runs) {
        rows.add(first, last);
    }
    return rows;
}

// Gives the rows as text, so that a failed comparison prints readable runs: rows 20, 21 and 22
// become " 20-22". An empty set gives " none", with the same leading space as the runs.
std::string text_of(const PageRows& rows) {
    std::string text;
    rows.for_each_run([&](int first, int count) {
        // A run comes as its first row and a count, so the last row is first + count - 1: 20 and 3
        // give 22.
        text += " " + std::to_string(first) + "-" + std::to_string(first + count - 1);
    });
    return text.empty() ? " none" : text;
}

using test::PrintTo;

// What one service call is to mark, from a page that has just been presented: the rows it
// may have changed, and no others, so that the present copies no more than it must.
struct MarkCase {
    const char* name;
    std::function<void(Services&)> call;
    std::vector<std::pair<int, int>> rows;  // runs of rows, first and last
};

// Makes a solid sprite by drawing it in the top left corner and capturing it. Both corners are
// included, hence size - 1. The drawing and the clearing leave rows marked, so a caller that
// measures marks must present first.
Sprite square(Services& sv, int size) {
    sv.draw_filled_box(0, 0, size - 1, size - 1, 5);
    Sprite sprite = sv.capture_sprite(0, 0, size - 1, size - 1);
    sv.clear_screen();
    return sprite;
}

// An 11x11 sprite put at (x, y) on the page just presented.
std::function<void(Services&)> sprite_at(int x, int y) {
    // x and y are captured by value because the returned function runs long after sprite_at has
    // ended.
    return [x, y](Services& sv) {
        const Sprite sprite = square(sv, 11);
        // Without this present the rows marked by square would be added to those of the sprite.
        sv.present_page();
        sv.xor_sprite(sprite, x, y);
    };
}

// Expected rows are cut to the page: an 11-row sprite at y = 195 would reach row 205 but marks
// 195-199, and one at y = -20 ends at row -10 and marks nothing. A box may be given upside down,
// so 22 to 20 marks 20-22.
const MarkCase mark_cases[] = {
    {"PixelOnItsRow", [](Services& sv) { sv.plot_pixel(5, 7, 3); }, {{7, 7}}},
    {"PixelOffThePage", [](Services& sv) { sv.plot_pixel(-1, 7, 3); }, {}},
    {"BoxOnItsRows", [](Services& sv) { sv.draw_filled_box(30, 22, 10, 20, 1); }, {{20, 22}}},
    {"BoxCutAtTheBottom",
     [](Services& sv) { sv.draw_filled_box(-50, 195, 400, 250, 1); },
     {{195, 199}}},
    {"BoxBesideThePage", [](Services& sv) { sv.draw_filled_box(400, 10, 500, 20, 1); }, {}},
    {"LineOverTheRowsBetweenItsEnds", [](Services& sv) { sv.draw_line(0, 0, 10, 5, 2); }, {{0, 5}}},
    {"SteepLineCutAtTheTop", [](Services& sv) { sv.draw_line(5, -10, 8, 3, 2); }, {{0, 3}}},
    {"LineBeyondSixteenBits", [](Services& sv) { sv.draw_line(0, 0, 40000, 5, 2); }, {}},
    {"FillOfTheWholePage",
     [](Services& sv) { sv.flood_fill(160, 100, 4); },
     {{0, screen_height - 1}}},
    {"FillInsideABox",
     [](Services& sv) {
         sv.draw_filled_box(0, 40, 319, 40, 4);
         sv.draw_filled_box(0, 60, 319, 60, 4);
         // Takes the two border rows out of the marks, leaving only the rows between them, 41 to
         // 59, for the fill.
         sv.present_page();
         sv.flood_fill(100, 50, 4);
     },
     {{41, 59}}},
    {"FillOfItsOwnColour", [](Services& sv) { sv.flood_fill(100, 50, 0); }, {}},
    {"SpriteOnItsRows", sprite_at(150, 90), {{90, 100}}},
    {"SpriteCutAtTheCorner", sprite_at(315, 195), {{195, 199}}},
    {"SpriteOffThePage", sprite_at(100, -20), {}},
    {"TextOnItsCellRows",
     [](Services& sv) {
         // Text rows count from 1 and are 8 pixels high: row 3 starts at (3 - 1) * 8 = 16 and ends
         // at 23.
         sv.locate_text(3, 5);
         sv.print_text("Kubra", false);
     },
     {{16, 23}}},
    {"TextThatGoesOnToTheNextRow",
     [](Services& sv) {
         // A row holds 40 characters, so the last 5 of the 45 go on to text row 4, pixel rows 24
         // to 31.
         sv.locate_text(3, 1);
         sv.print_text(std::string(45, 'W'), false);
     },
     {{16, 31}}},
    {"NumberOnItsCellRow",
     [](Services& sv) {
         sv.locate_text(24, 1);
         sv.print_number(-12, false);
     },
     {{184, 191}}},
    {"ScrollOfTheTextWindow",
     [](Services& sv) {
         // Ending the line on text row 24 scrolls rows 1 to 24, which are pixel rows 0 to 191. The
         // bottom 8 pixel rows stay unmarked.
         sv.locate_text(24, 1);
         sv.print_text("x", true);
     },
     {{0, 191}}},
    {"ClearScreen", [](Services& sv) { sv.clear_screen(); }, {{0, screen_height - 1}}},
    {"ScreenModeAfterAPicture",
     [](Services& sv) {
         sv.plot_pixel(1, 1, 1);
         sv.present_page();
         sv.set_screen_mode();
     },
     {{0, screen_height - 1}}},
    {"NothingDrawn",
     [](Services& sv) {
         // Moving the cursor, choosing a colour, capturing and polling leave the pixels alone, so
         // none of them may mark a row.
         sv.locate_text(4, 4);
         sv.set_text_colour(2);
         (void)sv.capture_sprite(0, 0, 10, 10);
         (void)sv.poll_key();
     },
     {}},
};

class MarkTest : public testing::TestWithParam<MarkCase> {};

TEST_P(MarkTest, ThePresentAfterTheCallTellsItsRowsAlone) {
    Rig rig;
    // A first present tells every row, whatever was drawn, and would hide the marks of the call
    // under test.
    rig.services.present_page();
    GetParam().call(rig.services);
    rig.services.present_page();
    EXPECT_EQ(text_of(rig.machine.changed), text_of(rows_of(GetParam().rows)));
    // If the call changed a row without marking it, that row would not be copied and the pages
    // would differ.
    EXPECT_EQ(rig.services.visible_page(), rig.services.drawing_page());
}

INSTANTIATE_TEST_SUITE_P(Services, MarkTest, testing::ValuesIn(mark_cases), case_name<MarkCase>);

// Nothing is drawn here, yet the first present tells all rows. The second tells none, so the marks
// are dropped once they have been told.
TEST(ChangedRows, TheFirstPresentTellsEveryRow) {
    Rig rig;
    rig.services.present_page();
    EXPECT_EQ(rig.machine.changed, PageRows::all());
    rig.services.present_page();
    EXPECT_EQ(text_of(rig.machine.changed), " none");
}

// Seeded, so that a failure repeats: any run of the drawing services, with arguments on the
// page and off it, and presents among them. At every present the rows told cover every row
// that differs from the picture shown before, and the visible page is the drawing page,
// though only the rows marked were copied.
TEST(ChangedRows, CoverEveryRowThatChangedAfterAnyRunOfServices) {
    // The standard fixes the engine's numbers but not those of the distribution, nor the order in
    // which arguments are evaluated, so a failure repeats with the same toolchain.
    std::mt19937 random(20261225);
    const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    // Runs from -40 to 359, past both edges of the page in either direction.
    const auto anywhere = [&] { return below(400) - 40; };
    Rig rig;
    Services& sv = rig.services;
    // Starts with one sprite, so that the pick in the xor case never draws from an empty range.
    std::vector<Sprite> sprites{square(sv, 11)};
    // A copy, since the machine's picture is replaced at the next present.
    platform::Page before = rig.machine.shown;
    for (int step = 0; step < 4000; ++step) {
        // Values 11 and 12 fall to the default, so about two steps in thirteen are presents and
        // several drawings usually pile up between them.
        switch (below(13)) {
            case 0:
                sv.plot_pixel(anywhere(), anywhere(), below(16));
                break;
            case 1:
                sv.draw_filled_box(anywhere(), anywhere(), anywhere(), anywhere(), below(16));
                break;
            case 2:
                sv.draw_line(anywhere(), anywhere(), anywhere(), anywhere(), below(16));
                break;
            case 3:
                sv.flood_fill(anywhere(), anywhere(), below(16));
                break;
            case 4:
                sprites.push_back(
                    sv.capture_sprite(anywhere(), anywhere(), anywhere(), anywhere()));
                break;
            case 5:
            case 6:
                sv.xor_sprite(
                    sprites[static_cast<std::size_t>(below(static_cast<int>(sprites.size())))],
                    anywhere(), anywhere());
                break;
            case 7:
                // Includes positions off the text page, such as row -1 and column 41.
                sv.locate_text(below(27) - 1, below(43) - 1);
                sv.set_text_colour(below(16));
                sv.print_text(std::string(static_cast<std::size_t>(below(50)), 'A'), below(2) == 0);
                break;
            case 8:
                sv.print_number(below(2001) - 1000, below(2) == 0);
                break;
            case 9:
                // Kept rare, as is the screen mode below: either one marks the whole page, and
                // that would cover up a row that another service failed to mark.
                if (below(20) == 0) {
                    sv.clear_screen();
                }
                break;
            case 10:
                if (below(40) == 0) {
                    sv.set_screen_mode();
                }
                break;
            default: {
                sv.present_page();
                const platform::Page& shown = rig.machine.shown;
                for (int row = 0; row < screen_height; ++row) {
                    const auto at = static_cast<std::ptrdiff_t>(row * screen_width);
                    // Only changed rows are checked. A row may be told and still look the same,
                    // for instance when a sprite is xored twice in the same place.
                    if (!std::equal(shown.begin() + at, shown.begin() + at + screen_width,
                                    before.begin() + at)) {
                        ASSERT_TRUE(rig.machine.changed.has(row))
                            << "row " << row << " changed untold at step " << step;
                    }
                }
                ASSERT_EQ(page_diff(sv.visible_page(), sv.drawing_page()), "") << "step " << step;
                ASSERT_EQ(shown, sv.visible_page());
                // The next present is measured against this picture, not against the first one.
                before = shown;
                break;
            }
        }
    }
}

}  // namespace
}  // namespace kubra::test
