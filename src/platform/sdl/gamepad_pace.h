// gamepad_pace.h -- when the machine reads its game controllers
//
// Each reading is a wake unless it falls in one the machine has anyway. A controller whose
// device file the machine can wait on (an input event device, on X11) is read when that file
// has something to say, at most 100 times a second; one without (SDL's virtual controllers,
// hidraw devices, which report all the time, every controller where the machine waits through
// SDL) is read once a clock tick, at the start of the tick, when the game in play wakes anyway.
// The machine looks for controllers plugged in at a wake it has anyway, at least half a second
// after the last reading, and wakes for it only after a second and a half: the menus wake once
// a second, play at every tick. Pure, so that the pace can be checked without controllers.
#pragma once

#include "platform/machine.h"

namespace kubra::sdl {

class GamepadPace {
  public:
    // Whether the controllers are to be read at a wake at `now`.
    bool due(platform::Micros now) const;

    // The latest time at which they are next to be read.
    platform::Micros latest() const;

    // They were read at `now`; `polled`: a controller plugged in has no device file to wait on.
    void read(platform::Micros now, bool polled);

    // A device file has something to say: they are read at the next wake, or as soon as a
    // hundredth of a second has passed since the last reading.
    void stir() { stirred_ = true; }
    // While stirred the device files need no watching: the reading is due anyway.
    bool stirred() const { return stirred_; }

  private:
    bool first_ = true;  // nothing read yet: a controller may be there from the start
    bool polled_ = false;
    bool stirred_ = false;
    platform::Micros last_read_ = 0;
};

}  // namespace kubra::sdl
