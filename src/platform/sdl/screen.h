// screen.h -- the window that shows the visible page, 4:3, scaled without blur
#pragma once

#include <SDL_render.h>
#include <SDL_video.h>

#include <memory>

#include "platform/machine.h"

namespace kubra::sdl {

class Screen {
  public:
    // Opens the window, or ends the program with a message if there is no display.
    Screen();

    // Shows the page; it stays in the window until the next one.
    void show(const platform::Page& page);

    // Draws the last page again, after the window was resized or uncovered.
    void redraw();

    // Destroys the window. Called once, on the way out.
    void close();

  private:
    struct Destroy {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };

    std::unique_ptr<SDL_Window, Destroy> window_;
    std::unique_ptr<SDL_Renderer, Destroy> renderer_;
    std::unique_ptr<SDL_Texture, Destroy> texture_;
};

}  // namespace kubra::sdl
