// scenery_test.cpp -- the box picture's fills stay inside their faces in all four uses
#include <gtest/gtest.h>

#include "screens/scenery.h"
#include "support/fake_machine.h"
#include "support/names.h"
#include "support/pages.h"

namespace kubra::test {
namespace {

using test::PrintTo;

struct SceneryCase {
    const char* name;
    PaintBackground paint_background;
    std::int16_t background;
    std::int16_t line_colour;
    std::int16_t fill_colour;
    int page_colour;  // what the page around the box shows
    int face_colour;  // what the three faces show
};

class SceneryTest : public ::testing::TestWithParam<SceneryCase> {};

TEST_P(SceneryTest, FacesAndPageHaveTheirColours) {
    const SceneryCase& use = GetParam();
    FakeMachine machine;
    Services sv{machine};
    GameState gs;
    sv.set_screen_mode();
    sv.clear_screen();
    gs.scenery_paint_background = use.paint_background;
    gs.scenery_background = use.background;
    gs.scenery_line_colour = use.line_colour;
    gs.scenery_fill_colour = use.fill_colour;
    const int presents = machine.shows;

    draw_scenery(gs, sv);

    const platform::Page& page = sv.drawing_page();
    EXPECT_EQ(pixel(page, 195, 150), use.face_colour) << "right side face";
    EXPECT_EQ(pixel(page, 140, 160), use.face_colour) << "front face";
    EXPECT_EQ(pixel(page, 150, 120), use.face_colour) << "top face";
    EXPECT_EQ(pixel(page, 100, 150), use.line_colour) << "front face's left edge";

    // All the lines lie within columns 80-240 and rows 95-199: a fill that stepped diagonally
    // through a slanted line would colour the page out here.
    int leaked = 0;
    for (int y = 0; y < platform::screen_height; ++y) {
        for (int x = 0; x < platform::screen_width; ++x) {
            const bool around_box = x < 80 || x > 240 || y < 95;
            if (around_box && pixel(page, x, y) != use.page_colour) {
                ++leaked;
            }
        }
    }
    EXPECT_EQ(leaked, 0);
    EXPECT_EQ(pixel(page, 230, 150), use.page_colour) << "right of the right side face";
    EXPECT_EQ(pixel(page, 90, 170), use.page_colour) << "left of the front face";

    EXPECT_EQ(machine.shows, presents);
    EXPECT_EQ(sv.cursor_row(), 1);
    EXPECT_EQ(sv.cursor_column(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    FourUses, SceneryTest,
    ::testing::Values(SceneryCase{"IntroPageOne", PaintBackground::no, 0, 4, 4, 0, 4},
                      SceneryCase{"IntroPageTwo", PaintBackground::no, 0, 1, 0, 0, 0},
                      SceneryCase{"LevelOneBriefing", PaintBackground::yes, 11, 4, 4, 11, 4},
                      SceneryCase{"LevelTwoBriefing", PaintBackground::yes, 6, 4, 6, 6, 6}),
    case_name<SceneryCase>);

}  // namespace
}  // namespace kubra::test
