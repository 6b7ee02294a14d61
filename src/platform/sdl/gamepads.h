// gamepads.h -- the game controllers plugged in, and the PC keys their buttons and sticks give
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <vector>

#include "platform/machine.h"
#include "platform/sdl/gamepad_keys.h"

namespace kubra::sdl {

// Controllers are opened as they are plugged in (those present at start arrive the same
// way) and closed as they go, while the game runs. The direction held on any of them
// repeats; a controller that goes takes what it held with it.
class Gamepads {
  public:
    // Without SDL's game controller support there are simply no controllers.
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Takes a controller event at machine time `now` and returns the PC key it gives now,
    // or platform::no_key (also for every other event).
    int handle(const SDL_Event& event, platform::Micros now);

    // A held direction's repeat, as DirectionRepeat::repeat.
    int repeat(platform::Micros now) { return repeat_.repeat(now); }
    platform::Micros next_repeat() const { return repeat_.next_repeat(); }

    // Forgets what is held, so nothing repeats; called when the game pauses.
    void release();

  private:
    struct Pad {
        SDL_GameController* controller;
        SDL_JoystickID id;
        Direction dpad;   // the D-pad button pressed last and still held
        Direction stick;  // where the left stick points
    };

    Pad* pad(SDL_JoystickID id);
    int take_up(const Pad& pad, platform::Micros now);

    std::vector<Pad> pads_;
    DirectionRepeat repeat_;
};

}  // namespace kubra::sdl
