// x11_picture.h -- the window's picture put to the X server without waiting for it
//
// SDL's window surface on X11 waits for the server after every picture (it puts the image
// from shared memory, which must not change until the server has read it): a round trip, and
// a sleep and a wake of the game, for every picture. Put as a plain image instead, the
// changed parts go out with the request and the game draws on at once; the server takes them
// in its own time, in the order they were sent.
#pragma once

#include <SDL_rect.h>
#include <SDL_video.h>

#include <memory>
#include <span>

#include "platform/picture/picture.h"

struct _XDisplay;
struct _XGC;

namespace kubra::sdl {

class X11Picture {
  public:
    // The window's picture on X11, where its pixels are 8-bit channels in 32 bits; otherwise
    // none, and the window shows its picture through SDL.
    static std::unique_ptr<X11Picture> open(SDL_Window* window);
    X11Picture(const X11Picture&) = delete;
    X11Picture& operator=(const X11Picture&) = delete;
    ~X11Picture();

    // SDL's name for the window's pixel format, in which the canvas is to be drawn.
    Uint32 pixel_format() const { return format_; }

    // Sends these parts of the canvas, the window's size, to the window.
    void put(const picture::Pixels& canvas, std::span<const SDL_Rect> parts);

    // Waits until the server has taken what was sent. For measurements only.
    void wait_for_server();

  private:
    struct Masks {
        unsigned long red, green, blue;
    };
    X11Picture(_XDisplay* display, unsigned long window, Masks masks, int depth, Uint32 format);

    _XDisplay* display_;
    unsigned long window_;
    Masks masks_;
    int depth_;
    Uint32 format_;
    _XGC* gc_;
};

}  // namespace kubra::sdl
