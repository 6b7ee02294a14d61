// burst_test.cpp -- the pages the game presents within a moment are drawn once, on SDL's
// offscreen driver (the machine's wait without X11)
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/sdl/sdl_machine.h"

namespace kubra::sdl {
namespace {

struct Drawn {
    int pictures = 0;
    platform::Page last{};
};

void count_picture(void* drawn, const platform::Page& page) {
    auto& d = *static_cast<Drawn*>(drawn);
    ++d.pictures;
    d.last = page;
}

platform::Page page_of(std::uint8_t colour) {
    platform::Page page{};
    page[0] = colour;
    return page;
}

// A patrol step presents a page for each enemy; each picture costs a round trip to the X
// server, so only the last is drawn, when the game waits right after.
TEST(Burst, ThePagesOfABurstAreDrawnOnceWhenTheGameWaits) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The offscreen driver's own pixels, not an OpenGL texture, whose software driver keeps
    // memory it never gives back.
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlMachine machine;
    Drawn drawn;
    machine.set_picture_hook(count_picture, &drawn);
    // Well past a display refresh since the machine started.
    machine.wait(machine.now() + 50'000);

    using Steady = std::chrono::steady_clock;
    const Steady::time_point first = Steady::now();
    for (std::uint8_t enemy = 1; enemy <= 5; ++enemy) {
        machine.show_page(page_of(enemy), platform::PageRows::all());
    }
    if (Steady::now() - first >= std::chrono::milliseconds(16)) {
        GTEST_SKIP() << "the burst took a display refresh: its pages may be drawn as it goes";
    }
    EXPECT_EQ(drawn.pictures, 0);
    machine.wait(machine.now() + 1000);
    EXPECT_EQ(drawn.pictures, 1);
    EXPECT_EQ(drawn.last, page_of(5));
}

}  // namespace
}  // namespace kubra::sdl
