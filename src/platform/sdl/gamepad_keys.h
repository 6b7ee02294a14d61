// gamepad_keys.h -- a game controller's buttons and left stick turned into the keys a PC keyboard
// reports
//
// Pure, so the mapping can be checked without a controller. The D-pad and the left stick
// are the arrow keys, A is Enter, B is Esc and Start is Space: the game sees only PC keys. A
// joystick without a mapping gives the same from its own buttons, hat and axes.
#pragma once

#include <SDL_gamecontroller.h>

#include "platform/machine.h"

namespace kubra::sdl {

enum class Direction { none, up, down, left, right };

// The PC key a press of the button gives: A 13, B 27, Start " ", the D-pad's directions
// their arrow keys; platform::no_key for the other buttons.
int pc_key_for_button(SDL_GameControllerButton button);

// The direction a D-pad button stands for, or none.
Direction button_direction(SDL_GameControllerButton button);

// A joystick SDL has no game-controller mapping for stands in as a controller: its first hat
// is the D-pad, its first two axes the left stick, button 0 is A (Enter), button 1 is B (Esc),
// and the Start button (Space) is button 7 where it has eight buttons or more (Start's number
// on most pads laid out as XInput's), else its last button where it has three to seven; a
// joystick of two buttons has no Space. Its button for `button`, or -1 for none.
int joystick_button(SDL_GameControllerButton button, int buttons);

// Whether the hat's position (SDL_HAT_* bits) holds the D-pad button, which a diagonal does
// for both of its directions.
bool hat_holds(Uint8 hat, SDL_GameControllerButton button);

// The arrow key of a direction (extended_key + scan code), or platform::no_key for none.
int pc_key_for_direction(Direction direction);

// Stick values within this of the middle, on both axes, point nowhere.
constexpr int stick_dead_zone = 8000;

// The direction of the left stick at x, y (SDL's axis values, y growing downwards): none
// inside the dead zone, else the axis pushed further.
Direction stick_direction(int x, int y);

// A held direction repeats as X repeats a held key by default: once 660 ms after the
// press, then 25 times a second.
constexpr platform::Micros repeat_delay = 660'000;
constexpr platform::Micros repeat_interval = 40'000;

// The keys of the direction held on the controllers: one at the press, then repeats.
class DirectionRepeat {
  public:
    // The direction now held (none: nothing), at machine time `now`. Returns the arrow key
    // to give at once when a new direction is taken up, otherwise platform::no_key.
    int hold(Direction direction, platform::Micros now);

    // The repeat due by `now`, or platform::no_key; one at a time, and a machine that was
    // held up gets one repeat for the time missed, not a burst.
    int repeat(platform::Micros now);

    // When the next repeat falls due; never if nothing is held.
    platform::Micros next_repeat() const;

  private:
    Direction held_ = Direction::none;
    platform::Micros next_ = 0;
};

}  // namespace kubra::sdl
