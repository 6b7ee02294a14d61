// screen.cpp -- the window that shows the visible page, 4:3, scaled without blur
#include "platform/sdl/screen.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/palette.h"

namespace kubra::sdl {
namespace {

using platform::screen_height;
using platform::screen_width;

// The page fills a 4:3 frame, as on the monitors the game was made for: its pixels are
// 1.2 times as tall as wide. The window starts at a whole multiple of this frame.
constexpr int frame_width = 320;
constexpr int frame_height = 240;

// The palette as the texture's ARGB8888 pixels.
constexpr std::array<std::uint32_t, 16> argb = [] {
    std::array<std::uint32_t, 16> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        const platform::Rgb c = platform::palette[i];
        table[i] = 0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
    }
    return table;
}();

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "kubra: %s: %s\n", what, SDL_GetError());
    SDL_Quit();
    std::exit(1);
}

// The largest multiple of the frame that fits in 85% of the desktop, else 3.
int initial_scale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return 3;
    }
    const int scale =
        std::min(usable.w * 85 / 100 / frame_width, usable.h * 85 / 100 / frame_height);
    return std::max(scale, 1);
}

}  // namespace

Screen::Screen() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail("no display");
    }
    const int scale = initial_scale();
    window_.reset(SDL_CreateWindow("Kubra", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   frame_width * scale, frame_height * scale,
                                   SDL_WINDOW_RESIZABLE));
    if (!window_) {
        fail("cannot open the window");
    }
    SDL_SetWindowMinimumSize(window_.get(), frame_width, frame_height);
    // No vsync: present_page comes up to six times per enemy step, and waiting for the
    // display each time would slow the game's pace, which must come from the clock alone.
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!renderer_) {
        fail("cannot draw in the window");
    }
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, screen_width, screen_height));
    if (!texture_) {
        fail("cannot make the picture");
    }
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
    show(platform::Page{});
}

void Screen::show(const platform::Page& page) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_.get(), nullptr, &pixels, &pitch) != 0) {
        return;
    }
    for (int y = 0; y < screen_height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * pitch);
        const std::uint8_t* colours = page.data() + y * screen_width;
        for (int x = 0; x < screen_width; ++x) {
            row[x] = argb[colours[x] & 15u];
        }
    }
    SDL_UnlockTexture(texture_.get());
    redraw();
}

void Screen::redraw() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    // The largest 4:3 frame that fits, centred between black bars.
    SDL_Rect frame{0, 0, width, height};
    if (width * 3 > height * 4) {
        frame.w = height * 4 / 3;
    } else {
        frame.h = width * 3 / 4;
    }
    frame.x = (width - frame.w) / 2;
    frame.y = (height - frame.h) / 2;
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &frame);
    SDL_RenderPresent(renderer_.get());
}

void Screen::close() {
    texture_.reset();
    renderer_.reset();
    window_.reset();
}

}  // namespace kubra::sdl
