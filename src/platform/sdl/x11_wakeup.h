// x11_wakeup.h -- the machine's sleep on X11: the window's connection and the deadline in one wait
//
// SDL 2.26 waits for events in whole milliseconds, so a wait for the next clock tick took two
// sleeps, the whole milliseconds and then the rest. On X11 the machine sleeps instead on the
// connection SDL reads the window's events from, until the deadline to the microsecond: one
// wake a tick. SDL's own wait is never entered there, so SDL never sends the window the
// message it wakes that wait with (which could land after the window was gone as the game
// quit, an X error). Elsewhere (Wayland, the offscreen driver) the machine waits through SDL.
#pragma once

#include <SDL_video.h>

#include <optional>

#include "platform/machine.h"

struct _XDisplay;

namespace kubra::sdl {

class X11Wakeup {
  public:
    // The connection of the window's X server, or none where SDL shows the window otherwise.
    static std::optional<X11Wakeup> of(SDL_Window* window);

    // Sleeps for `left` microseconds of the steady clock, or less: until the X server sends
    // something or a signal comes (SIGINT and SIGTERM close the window). Does not sleep while
    // an event already waits, read in by Xlib or in SDL's queue.
    void sleep(platform::Micros left) const;

  private:
    explicit X11Wakeup(_XDisplay* display) : display_(display) {}

    _XDisplay* display_;
};

}  // namespace kubra::sdl
