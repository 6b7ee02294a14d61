// x11_wakeup.h -- the machine's sleep on X11: the window's connection, the controllers' device
// files and the deadline in one wait
//
// SDL 2.26 waits for events in whole milliseconds, so a wait for the next clock tick took two
// sleeps, the whole milliseconds and then the rest, and nothing a controller does ends that
// wait. On X11 the machine sleeps instead on the connection SDL reads the window's events
// from and on the controllers' device files, until the deadline to the microsecond: one wake
// a tick, and one when a controller has something to say. SDL's own wait is never entered
// there, so SDL never sends the window the message it wakes that wait with (which could land
// after the window was gone as the game quit, an X error). Elsewhere (Wayland, the offscreen
// driver) the machine waits through SDL.
#pragma once

#include <SDL_video.h>

#include <optional>
#include <span>

#include "platform/machine.h"

struct _XDisplay;

namespace kubra::sdl {

class X11Wakeup {
  public:
    // The connection of the window's X server, or none where SDL shows the window otherwise.
    static std::optional<X11Wakeup> of(SDL_Window* window);

    // Sleeps for `left` microseconds of the steady clock, or less: until the X server sends
    // something, one of `devices` has something to read (or has gone), or a signal comes
    // (SIGINT and SIGTERM close the window). Does not sleep while an event already waits, read
    // in by Xlib or in SDL's queue. Returns whether one of the devices ended it.
    bool sleep(platform::Micros left, std::span<const int> devices) const;

    // Whether an event waits: read in by Xlib, in SDL's queue, or on the connection. One look
    // at the connection, where SDL's look for events reads it two or three times.
    bool events_waiting() const;

  private:
    explicit X11Wakeup(_XDisplay* display) : display_(display) {}

    _XDisplay* display_;
};

// A controller's device file opened to wait on, or -1: only input event devices
// (/dev/input/event*), which say nothing while the controller is left alone; SDL's hidraw
// devices report all the time and are read once a tick instead.
int open_controller_device(const char* path);

// Reads away what the device said, so that it wakes the machine only for what comes next.
// False when the device has gone.
bool drain_controller_device(int device);

// Closes what open_controller_device opened; -1 is none.
void close_controller_device(int device);

}  // namespace kubra::sdl
