// screen.h -- the window that shows the visible page, scaled by its mode, and what it adds on top
#pragma once

#include <SDL_surface.h>
#include <SDL_video.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/picture/picture.h"
#ifndef _WIN32
#include "platform/sdl/x11_picture.h"
#endif

namespace kubra::sdl {

// The window's own pixels are drawn in software and only the parts that change are sent:
// no renderer and no wait for the display, so showing a page never holds the game up. On X11
// they are put to the server without waiting for it (see X11Picture); elsewhere through SDL's
// window surface.
class Screen {
  public:
    // Opens the window, or ends the program with a message if there is no display.
    Screen();

    // Shows the page, which may differ from the one shown before in the rows `changed` only;
    // it stays in the window until the next one.
    void show(const platform::Page& page, const platform::PageRows& changed);

    // Shows the last page again, after the window was uncovered or moved.
    void redraw();

    // Draws the last page afresh at the window's new size, after every change of its size.
    void resized();

    // Puts "Paused" over the picture, or takes it away again.
    void set_paused(bool paused);

    // Makes the window taller by two strips of the status line, so that the line goes in the
    // bar under the picture instead of over it. Called once, before the line is first set.
    void make_room_for_status_line();

    // Puts a line of text under the picture, or over its bottom edge where the window has no
    // room below it (a replay's time and speed); empty, none.
    void set_status_line(std::string line);

    // Lays the picture out by the mode from now on (sharp until called), and draws it afresh.
    void set_scale(picture::ScaleMode mode);

    // Switches between the window and the whole desktop.
    void toggle_full_screen();

    // The time between two refreshes of the display the window is on.
    platform::Micros refresh_interval() const { return refresh_interval_; }

    // For measurements: called with the page each time its picture has been handed to the
    // window system. Unset, it costs one test.
    using PictureHook = void (*)(void* context, const platform::Page& page);
    void set_picture_hook(PictureHook hook, void* context) {
        picture_hook_ = hook;
        picture_context_ = context;
    }

    // The window, for the machine's wait on its events.
    SDL_Window* window() const { return window_.get(); }

    // Destroys the window. Called once, on the way out.
    void close();

  private:
    struct Destroy {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };

    bool take_surface();
#ifndef _WIN32
    bool take_canvas();
#endif
    void map_colours(const SDL_PixelFormat& format);
    SDL_Surface* canvas_surface() const;
    picture::Pixels canvas() const;
    void draw_whole();
    // Draws what the window adds on top of the picture, and returns where.
    std::vector<picture::Rect> draw_over();
    void send(const std::vector<picture::Rect>& areas);
    void measure_refresh();

    std::unique_ptr<SDL_Window, Destroy> window_;
#ifndef _WIN32
    std::unique_ptr<X11Picture> x11_;  // none: the picture goes through SDL's window surface
#endif
    SDL_Surface* surface_ = nullptr;  // the window's, owned by SDL
    int surface_width_ = 0;
    int surface_height_ = 0;
    // Drawn on in place of the window's surface when its pixels are not 8-bit channels
    // in 32 bits, and copied across; on X11, the only canvas.
    std::unique_ptr<SDL_Surface, Destroy> own_canvas_;
    bool stale_ = true;  // the canvas does not hold the picture
    picture::ScaleMode scale_ = picture::ScaleMode::sharp;
    picture::Picture picture_;
    platform::Page shown_{};
    bool paused_ = false;
    std::string status_line_;
    platform::Micros refresh_interval_ = 0;
    picture::Rect windowed_;  // the window frame's place, and its own size, before the full screen
    PictureHook picture_hook_ = nullptr;
    void* picture_context_ = nullptr;
};

}  // namespace kubra::sdl
