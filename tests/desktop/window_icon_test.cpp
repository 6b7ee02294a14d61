// window_icon_test.cpp -- the window carries the game's icon, the installed icons' picture
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "desktop_game.h"
#include "icon_picture.h"
#include "platform/palette.h"

namespace kubra::test {
namespace {

// _NET_WM_ICON, which task bars read: width, height, then that many pixels as opaque ARGB,
// row by row.
TEST(WindowIcon, IsTheGamesIconInNetWmIcon) {
    DesktopGame game;
    const std::vector<unsigned long> items = game.window_property("_NET_WM_ICON");
    ASSERT_GE(items.size(), 2u) << "the window has no _NET_WM_ICON";
    const auto size = static_cast<int>(items[0]);
    ASSERT_EQ(items[1], items[0]) << "not square";
    ASSERT_TRUE(icon::drawable_size(size)) << size;
    ASSERT_GE(items.size(), 2u + static_cast<std::size_t>(size * size));
    const std::vector<std::uint8_t> picture = icon::icon_picture(size);
    int differing = 0;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        const platform::Rgb c = platform::palette[picture[i]];
        const unsigned long argb = 0xFF000000ul | static_cast<unsigned long>(c.r) << 16 |
                                   static_cast<unsigned long>(c.g) << 8 | c.b;
        differing += (items[2 + i] & 0xFFFFFFFFul) != argb ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << "of " << size << "x" << size << " pixels";
}

}  // namespace
}  // namespace kubra::test
