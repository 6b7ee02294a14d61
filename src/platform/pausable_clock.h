// pausable_clock.h -- a machine's clock that stands still while the game is paused
//
// The window pauses the game while it lacks the keyboard, the browser page while it is hidden
// or lacks the focus: the game's clock stops where it stood and goes on from there, so the game
// never sees the pause. Each machine reads its own steady clock and hands the reading in.
#pragma once

#include "platform/machine.h"

namespace kubra::platform {

class PausableClock {
  public:
    // The steady clock's reading less the time spent paused; while paused, that time as the
    // pause began. Never goes back, as the steady clock does not.
    Micros now(Micros steady) const { return paused_ ? paused_at_ : steady - paused_total_; }

    // Stops the count, or lets it go on from where it stood, at the steady clock's reading.
    void set_paused(bool paused, Micros steady) {
        if (paused == paused_) {
            return;
        }
        if (paused) {
            paused_at_ = steady - paused_total_;
        } else {
            paused_total_ = steady - paused_at_;
        }
        paused_ = paused;
    }
    bool paused() const { return paused_; }

  private:
    Micros paused_total_ = 0;
    bool paused_ = false;
    Micros paused_at_ = 0;  // the count when the pause began
};

}  // namespace kubra::platform
