// gamepads.h -- the game controllers plugged in, and the PC keys their buttons and sticks give
#pragma once

#include <SDL_gamecontroller.h>

#include <vector>

#include "platform/machine.h"
#include "platform/sdl/gamepad_keys.h"

namespace kubra::sdl {

// Controllers are taken up as they are plugged in (those present at start the same way) and
// let go as they go, while the game runs. The direction held on any of them repeats; a
// controller that goes takes what it held with it.
//
// Their state is read here at a pace of our own, and SDL sends no events of them: with those
// on, SDL waits for any event by polling every millisecond as long as a controller is plugged
// in, a twentieth of a core for a game that sits at its title menu. A controller plugged in is
// read once a clock tick, at the start of the tick, when the game in play wakes anyway: a
// press reaches the game at most a tick late, as the game's own clock counts. Without one, the
// machine looks for one at a wake it has anyway, at least half a second after the last look,
// and wakes for it only after a second and a half.
class Gamepads {
  public:
    // Without SDL's game controller support there are simply no controllers.
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Reads the controllers if it is time, at machine time `now`, and adds the PC keys their
    // presses and repeats give to `keys`. Called by the machine whenever it takes events.
    void update(platform::Micros now, std::vector<int>& keys);

    // The latest time at which update must next be called.
    platform::Micros next_update() const;

    // Forgets what is held, so nothing repeats; called when the game pauses and resumes.
    void release();

  private:
    struct Pad {
        SDL_GameController* controller;
        SDL_JoystickID id;
        unsigned pressed = 0;               // the buttons held at the last reading, by bit
        Direction dpad = Direction::none;   // the D-pad button pressed last and still held
        Direction stick = Direction::none;  // where the left stick points
    };

    bool due(platform::Micros now) const;
    void take_up_plugged_in();
    void read(Pad& pad, platform::Micros now, std::vector<int>& keys);

    std::vector<Pad> pads_;
    DirectionRepeat repeat_;
    platform::Micros last_read_ = 0;
    bool first_ = true;  // nothing read yet: a controller may be there from the start
};

}  // namespace kubra::sdl
