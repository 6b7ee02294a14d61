// screen.cpp -- the window that shows the visible page, scaled by its mode, and what it adds on
// top
#include "platform/sdl/screen.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "icon_picture.h"
#include "platform/palette.h"
#include "platform/picture/page_changes.h"
#include "platform/picture/pause_banner.h"
#include "platform/picture/status_line.h"
#include "platform/script/quoted.h"

namespace kubra::sdl {
namespace {

using platform::screen_height;
using platform::screen_width;

// The window starts at a whole multiple of the 4:3 frame of the page.
constexpr int frame_width = 320;
constexpr int frame_height = 240;
constexpr int least_start_scale = 2;

constexpr int banner_text_colour = 15;
constexpr int banner_box_colour = 0;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "kubra: %s: %s\n", what, script::escaped(SDL_GetError()).c_str());
    SDL_Quit();
    std::exit(1);
}

// The largest multiple of the frame that fits in 85% of the desktop, and at least twice it.
int start_scale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return least_start_scale;
    }
    const int scale =
        std::min(usable.w * 85 / 100 / frame_width, usable.h * 85 / 100 / frame_height);
    return std::max(scale, least_start_scale);
}

// Whether the picture can be drawn straight into pixels of this format.
bool drawable(const SDL_PixelFormat& format) {
    const auto byte_channel = [](Uint32 mask, Uint8 shift) {
        return shift % 8 == 0 && mask >> shift == 0xFF;
    };
    return format.BytesPerPixel == 4 && byte_channel(format.Rmask, format.Rshift) &&
           byte_channel(format.Gmask, format.Gshift) && byte_channel(format.Bmask, format.Bshift);
}

// The installed icons' picture, for the task bar and the window's frame. One size only: SDL
// gives the window a single icon, and 64 pixels scale well both down and up.
void set_icon(SDL_Window* window) {
    constexpr int size = 64;
    const std::vector<std::uint8_t> picture = icon::icon_picture(size);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return;
    }
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < size; ++x) {
            const platform::Rgb c =
                platform::palette[picture[static_cast<std::size_t>(y * size + x)]];
            row[x] = 0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
        }
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

SDL_Rect sdl_rect(const picture::Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

}  // namespace

Screen::Screen() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail("no display");
    }
    // Where the picture goes through SDL's window surface on X11 (a visual whose pixels are
    // not 8-bit channels), the server takes it straight from shared memory; SDL's other way
    // there, through an OpenGL texture, costs many times as much when OpenGL runs in software.
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    const int scale = start_scale();
    window_.reset(SDL_CreateWindow("Kubra", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   frame_width * scale, frame_height * scale,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        fail("cannot open the window");
    }
    SDL_SetWindowMinimumSize(window_.get(), frame_width, frame_height);
    set_icon(window_.get());
#ifndef _WIN32
    x11_ = X11Picture::open(window_.get());
#endif
    if (!take_surface()) {
        fail("cannot draw in the window");
    }
    measure_refresh();
    draw_whole();
}

void Screen::show(const platform::Page& page, const platform::PageRows& changed) {
    const std::vector<picture::Rect> changes = picture::page_changes(shown_, page, changed);
    platform::copy_rows(page, changed, shown_);
    if (!take_surface()) {
        return;
    }
    if (stale_) {
        draw_whole();
        return;
    }
    if (changes.empty()) {
        return;
    }
    std::vector<picture::Rect> drawn;
    drawn.reserve(changes.size() + 1);
    for (const picture::Rect& change : changes) {
        drawn.push_back(picture_.draw(shown_, change, canvas()));
    }
    for (const picture::Rect& over : draw_over()) {
        drawn.push_back(over);
    }
    send(drawn);
}

void Screen::redraw() {
    measure_refresh();
    if (!take_surface()) {
        return;
    }
    if (stale_) {
        draw_whole();
        return;
    }
    // The canvas still holds the picture; the window only lost its copy.
    send({{0, 0, surface_width_, surface_height_}});
}

void Screen::set_paused(bool paused) {
    paused_ = paused;
    if (take_surface()) {
        draw_whole();
    }
}

void Screen::resized() {
    measure_refresh();
    if (take_surface()) {
        draw_whole();
    }
}

void Screen::set_scale(picture::ScaleMode mode) {
    scale_ = mode;
    if (take_surface()) {
        map_colours(*canvas_surface()->format);
        draw_whole();
    }
}

void Screen::toggle_full_screen() {
    SDL_Window* window = window_.get();
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // Without a window manager nobody acts on a request for the full screen, yet SDL takes
    // the window for the desktop's size and draws for it. So the window is first made the
    // desktop's size and place itself, without a frame, which the X server does at once,
    // and only then asked for the full screen, for the window managers that give it; and
    // the way back gives the window its old size and place again in the same way.
    // The place kept is the frame's: SDL places a window by its inside, less the borders it
    // last heard of, and just after the border comes back it has heard of none yet, so a
    // window manager would take the inside's place for the frame's and move the window down
    // by its title bar each time.
    int top = 0;
    int left = 0;
    if (!full) {
        SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
        SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr);
        windowed_.x -= left;
        windowed_.y -= top;
        SDL_Rect desktop;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &desktop) == 0) {
            SDL_SetWindowBordered(window, SDL_FALSE);
            SDL_SetWindowPosition(window, desktop.x, desktop.y);
            SDL_SetWindowSize(window, desktop.w, desktop.h);
        }
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowed_.w, windowed_.h);
        SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr);
        SDL_SetWindowPosition(window, windowed_.x + left, windowed_.y + top);
    }
    resized();
}

void Screen::close() {
#ifndef _WIN32
    x11_.reset();
#endif
    own_canvas_.reset();
    window_.reset();
}

// Makes the canvas fit the window's surface as it is now; false if the window has none.
bool Screen::take_surface() {
#ifndef _WIN32
    if (x11_) {
        return take_canvas();
    }
#endif
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (surface == nullptr) {
        stale_ = true;
        return false;
    }
    if (surface == surface_ && surface->w == surface_width_ && surface->h == surface_height_) {
        return true;
    }
    surface_ = surface;
    surface_width_ = surface->w;
    surface_height_ = surface->h;
    own_canvas_.reset();
    if (!drawable(*surface->format)) {
        own_canvas_.reset(
            SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888));
        if (!own_canvas_) {
            surface_ = nullptr;
            stale_ = true;
            return false;
        }
    }
    map_colours(*canvas_surface()->format);
    return true;
}

#ifndef _WIN32
// Makes the canvas, which the X server's picture is put from, the window's size as it is now.
bool Screen::take_canvas() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    if (own_canvas_ && width == surface_width_ && height == surface_height_) {
        return true;
    }
    surface_width_ = width;
    surface_height_ = height;
    own_canvas_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, x11_->pixel_format()));
    if (!own_canvas_) {
        stale_ = true;
        return false;
    }
    map_colours(*own_canvas_->format);
    return true;
}
#endif

void Screen::map_colours(const SDL_PixelFormat& format) {
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const platform::Rgb c = platform::palette[i];
        colours[i] = SDL_MapRGB(&format, c.r, c.g, c.b);
    }
    picture_.set_target(colours, surface_width_, surface_height_, scale_);
    stale_ = true;
}

// What the picture is drawn on: the window's surface, or the canvas of the game's own.
SDL_Surface* Screen::canvas_surface() const {
    return own_canvas_ ? own_canvas_.get() : surface_;
}

picture::Pixels Screen::canvas() const {
    SDL_Surface* s = canvas_surface();
    return {static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
}

void Screen::draw_whole() {
    picture_.draw_all(shown_, canvas());
    draw_over();
    stale_ = false;
    send({{0, 0, surface_width_, surface_height_}});
}

std::vector<picture::Rect> Screen::draw_over() {
    std::vector<picture::Rect> drawn;
    if (paused_) {
        drawn.push_back(picture::draw_pause_banner(picture_.frame(),
                                                   picture_.colour(banner_text_colour),
                                                   picture_.colour(banner_box_colour), canvas()));
    }
    if (!status_line_.empty()) {
        drawn.push_back(picture::draw_status_line(picture_.frame(), status_line_,
                                                  picture_.colour(banner_text_colour),
                                                  picture_.colour(banner_box_colour), canvas()));
    }
    return drawn;
}

// The picture stays centred: the bar above it is as tall as the one below.
void Screen::make_room_for_status_line() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    const int strip = picture::status_strip(picture_.frame(), surface_height_).h;
    SDL_SetWindowSize(window_.get(), width,
                      height + 2 * strip * height / std::max(surface_height_, 1));
    resized();
}

void Screen::set_status_line(std::string line) {
    const bool gone = line.empty() && !status_line_.empty();
    status_line_ = std::move(line);
    if (!take_surface()) {
        return;
    }
    // A line always covers its whole strip, so a new one only covers the old.
    if (stale_ || gone) {
        draw_whole();
        return;
    }
    send(draw_over());
}

void Screen::send(const std::vector<picture::Rect>& areas) {
    std::vector<SDL_Rect> rects;
    rects.reserve(areas.size());
    for (const picture::Rect& area : areas) {
        SDL_Rect r = sdl_rect(area);
        if (r.w <= 0 || r.h <= 0) {
            continue;
        }
        if (surface_ != nullptr && own_canvas_) {
            SDL_Rect to = r;
            SDL_BlitSurface(own_canvas_.get(), &r, surface_, &to);
        }
        rects.push_back(r);
    }
    if (rects.empty()) {
        return;
    }
#ifndef _WIN32
    if (x11_) {
        x11_->put(canvas(), rects);
        if (picture_hook_ != nullptr) {
            // The hook's moment is the server's taking the picture, as through SDL.
            x11_->wait_for_server();
            picture_hook_(picture_context_, shown_);
        }
        return;
    }
#endif
    SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size()));
    if (picture_hook_ != nullptr) {
        picture_hook_(picture_context_, shown_);
    }
}

void Screen::measure_refresh() {
    constexpr int assumed_rate = 60;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    int rate = assumed_rate;
    if (display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        rate = mode.refresh_rate;
    }
    refresh_interval_ = 1'000'000 / rate;
}

}  // namespace kubra::sdl
