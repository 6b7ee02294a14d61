// text_test.cpp -- text output: the fit rule, line ends, the scroll and number forms
#include <gtest/gtest.h>

#include <climits>

#include "services/font.h"
#include "support/fake_machine.h"

namespace kubra::test {
namespace {

// The cell holds the glyph in `colour` on colour 0, whatever was under it.
void expect_cell(const platform::Page& page, int row, int column, char c, int colour) {
    const Glyph& glyph = glyph_of(c);
    for (int dy = 0; dy < 8; ++dy) {
        for (int dx = 0; dx < 8; ++dx) {
            // The highest bit of a glyph row is its leftmost pixel: dx = 3 tests 0x10.
            const bool ink = (glyph[static_cast<std::size_t>(dy)] & (0x80 >> dx)) != 0;
            // Rows and columns count from 1, so cell (2, 3) begins at pixel (16, 8). A failed
            // ASSERT leaves only this helper, after one message instead of up to 64.
            ASSERT_EQ(pixel(page, (column - 1) * 8 + dx, (row - 1) * 8 + dy), ink ? colour : 0)
                << "cell " << row << "," << column << " pixel " << dx << "," << dy;
        }
    }
}

// One text of `length` characters printed with the cursor at `column`. Column 41 means that the
// row is full and the cursor has not yet moved on.
struct FitCase {
    int column;
    int length;
    int start_row, start_column;  // where the text starts, printed on row 5
    int end_row, end_column;      // the cursor after it, without line end
};

// A text fits if column + length - 1 is at most 40: 35 + 10 - 1 = 44 does not, 35 + 6 - 1 = 40
// does. Of the 45 characters, 40 fill row 5 and 5 go to row 6, which leaves the cursor at column
// 6.
const FitCase fit_cases[] = {
    {35, 10, 6, 1, 6, 11},  // too long for the rest of the row: starts on the next
    {35, 6, 5, 35, 5, 41},  // fits exactly: the cursor stands one past the edge
    {40, 1, 5, 40, 5, 41}, {40, 2, 6, 1, 6, 3},
    {1, 45, 5, 1, 6, 6},  // fits no row: starts where it is and runs on at the edge
    {41, 0, 5, 41, 5, 41},
};

class FitTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitTest, TextStartsWhereItFits) {
    const FitCase& fit = GetParam();
    Rig rig;
    rig.services.locate_text(5, 1);
    if (fit.column > 1) {
        // Dots bring the cursor to its column because locate_text stops at 40 and could not reach
        // 41. They start in column 1 and number at most 40, so they stay on row 5.
        rig.services.print_text(std::string(static_cast<std::size_t>(fit.column - 1), '.'), false);
    }
    // The dots were recorded too; without this the count below would be 2.
    rig.machine.prints.clear();
    rig.services.print_text(std::string(static_cast<std::size_t>(fit.length), 'W'), false);
    // One call makes one record, even when the text runs over the edge or is empty.
    ASSERT_EQ(rig.machine.prints.size(), 1u);
    EXPECT_EQ(rig.machine.prints[0].row, fit.start_row);
    EXPECT_EQ(rig.machine.prints[0].column, fit.start_column);
    EXPECT_EQ(rig.services.cursor_row(), fit.end_row);
    EXPECT_EQ(rig.services.cursor_column(), fit.end_column);
    if (fit.length > 0) {
        expect_cell(rig.services.drawing_page(), fit.start_row, fit.start_column, 'W', 15);
    }
}

INSTANTIATE_TEST_SUITE_P(Text, FitTest, testing::ValuesIn(fit_cases));

TEST(Text, FullRowWithLineEndLeavesNoEmptyRow) {
    Rig rig;
    rig.services.locate_text(3, 1);
    // The 40th character leaves the cursor at column 41 of row 3. The line end then goes to row 4,
    // not past it to row 5.
    rig.services.print_text(std::string(40, 'A'), true);
    EXPECT_EQ(rig.services.cursor_row(), 4);
    EXPECT_EQ(rig.services.cursor_column(), 1);
    rig.services.print_text("B", false);
    expect_cell(rig.services.drawing_page(), 3, 40, 'A', 15);
    expect_cell(rig.services.drawing_page(), 4, 1, 'B', 15);
}

TEST(Text, CharacterAfterColumnFortyGoesToTheNextRow) {
    Rig rig;
    rig.services.locate_text(3, 40);
    rig.services.print_text("A", false);
    EXPECT_EQ(rig.services.cursor_column(), 41);
    // "B" first moves to row 4, and its own line end then makes the row 5.
    rig.services.print_text("B", true);
    expect_cell(rig.services.drawing_page(), 4, 1, 'B', 15);
    EXPECT_EQ(rig.services.cursor_row(), 5);
}

TEST(Text, EmptyTextWithLineEndGivesAnEmptyRow) {
    Rig rig;
    rig.services.locate_text(6, 12);
    rig.services.print_text("", true);
    EXPECT_EQ(rig.services.cursor_row(), 7);
    EXPECT_EQ(rig.services.cursor_column(), 1);
    EXPECT_TRUE(coloured_pixels(rig.services.drawing_page()).empty());
}

TEST(Text, TextOverAPictureLeavesColourZeroInItsCells) {
    Rig rig;
    rig.services.draw_filled_box(0, 0, 319, 199, 6);
    rig.services.set_text_colour(14);
    rig.services.locate_text(2, 3);
    rig.services.print_text("Hi", false);
    expect_cell(rig.services.drawing_page(), 2, 3, 'H', 14);
    expect_cell(rig.services.drawing_page(), 2, 4, 'i', 14);
    // Columns 3 and 4 cover x = 16 to 31, so x = 32 is the first pixel that must keep the box's
    // colour.
    EXPECT_EQ(pixel(rig.services.drawing_page(), 8 * 4, 8), 6);  // the cell after the text
    EXPECT_EQ(rig.machine.prints, (std::vector<Print>{{2, 3, 14, "Hi"}}));
}

TEST(Text, LineEndOnTheLastRowScrollsRowsOneToTwentyFour) {
    Rig rig;
    rig.services.draw_filled_box(0, 0, 7, 7, 2);        // row 1: scrolls away
    rig.services.draw_filled_box(0, 8, 7, 15, 3);       // row 2: moves to row 1
    rig.services.draw_filled_box(0, 184, 319, 191, 4);  // row 24: moves to row 23
    rig.services.draw_filled_box(0, 192, 319, 199, 5);  // row 25: outside the window
    rig.services.locate_text(24, 1);
    rig.services.print_text("X", true);

    const platform::Page& page = rig.services.drawing_page();
    EXPECT_EQ(pixel(page, 0, 0), 3);
    // Row 2 now holds what was row 3, which was empty.
    EXPECT_EQ(pixel(page, 0, 8), 0);
    expect_cell(page, 23, 1, 'X', 15);
    // Pixel row 176 is the top of text row 23. The box of row 24 has moved there, clear of the
    // cell with the "X".
    EXPECT_EQ(pixel(page, 100, 176), 4);
    // The row that the scroll frees must be colour 0 over its full width, with nothing left of the
    // box.
    for (int y = 184; y < 192; ++y) {
        for (int x = 0; x < platform::screen_width; ++x) {
            ASSERT_EQ(pixel(page, x, y), 0) << x << "," << y;
        }
    }
    for (int x = 0; x < platform::screen_width; ++x) {
        ASSERT_EQ(pixel(page, x, 192), 5) << x;
        ASSERT_EQ(pixel(page, x, 199), 5) << x;
    }
    // The cursor stays on row 24, since the text above it moved instead.
    EXPECT_EQ(rig.services.cursor_row(), 24);
    EXPECT_EQ(rig.services.cursor_column(), 1);
}

TEST(Text, NumbersInTheStandardForm) {
    // A number of 0 or more gets a space in place of the sign, and each form ends in a space.
    // INT_MIN is here because its positive value does not fit an int.
    const std::pair<int, const char*> forms[] = {
        {99, " 99 "}, {5, " 5 "},          {0, " 0 "},
        {-5, "-5 "},  {-32768, "-32768 "}, {INT_MIN, "-2147483648 "},
    };
    for (const auto& [value, text] : forms) {
        Rig rig;
        rig.services.set_text_colour(12);
        rig.services.print_number(value, false);
        EXPECT_EQ(rig.machine.prints, (std::vector<Print>{{1, 1, 12, text}})) << value;
    }
}

TEST(Text, NumberFollowsTheFitRule) {
    Rig rig;
    rig.services.locate_text(9, 38);
    // The fit rule counts the spaces: " 99 " takes 4 columns and would end at 41, though the
    // digits alone would fit. It moves to row 10, and the line end goes on to 11.
    rig.services.print_number(99, true);
    EXPECT_EQ(rig.machine.prints, (std::vector<Print>{{10, 1, 15, " 99 "}}));
    EXPECT_EQ(rig.services.cursor_row(), 11);
}

TEST(Text, OutOfRangeCursorAndColourAreClipped) {
    Rig rig;
    rig.services.locate_text(0, 99);
    EXPECT_EQ(rig.services.cursor_row(), 1);
    EXPECT_EQ(rig.services.cursor_column(), 40);
    // Row 30 becomes 24, not 25: the last row of the page is outside the text window.
    rig.services.locate_text(30, -3);
    EXPECT_EQ(rig.services.cursor_row(), 24);
    EXPECT_EQ(rig.services.cursor_column(), 1);
    // A colour is not held at the top of its range as the cursor is: 18 gives 2, its low four
    // bits, and not 15.
    rig.services.set_text_colour(18);
    EXPECT_EQ(rig.services.text_colour(), 2);
}

}  // namespace
}  // namespace kubra::test
