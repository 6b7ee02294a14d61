// gamepads.h -- the game controllers plugged in, and the PC keys their buttons and sticks give
#pragma once

#include <SDL_gamecontroller.h>

#include <vector>

#include "platform/machine.h"
#include "platform/sdl/gamepad_keys.h"
#include "platform/sdl/gamepad_pace.h"

namespace kubra::sdl {

// Controllers are taken up as they are plugged in (those present at start the same way) and
// let go as they go, while the game runs; so are joysticks SDL has no mapping for, read as
// gamepad_keys.h says (joystick_button). The direction held on any of them repeats; a
// controller that goes takes what it held with it.
//
// Their state is read here at a pace of our own (see GamepadPace), and SDL sends no events of
// them: with those on, SDL 2.26 waits for any event by polling every millisecond as long as a
// controller is plugged in, a twentieth of a core for a game that sits at its title menu, and
// nothing a controller does wakes that wait.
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

    // The machine can wait on device files (on X11): from now on a controller taken up with
    // one is read when it has something to say.
    void watch_devices() { watching_ = true; }
    // The device files to wait on now, added to `files`.
    void devices(std::vector<int>& files) const;
    // One of them has something to say (or its controller has gone).
    void stir() { pace_.stir(); }

    // For tests: SDL's virtual controllers have no device file; this descriptor, readable
    // when one of them has changed, stands for theirs.
    void set_virtual_device(int file) { virtual_device_ = file; }

    // Forgets what is held, so nothing repeats; called when the game pauses and resumes.
    void release();

  private:
    struct Pad {
        SDL_GameController* controller;  // none for a joystick without a mapping
        SDL_Joystick* joystick;          // the controller's own, or the unmapped one
        SDL_JoystickID id;
        unsigned pressed = 0;               // the buttons held at the last reading, by bit
        Direction dpad = Direction::none;   // the D-pad button pressed last and still held
        Direction stick = Direction::none;  // where the left stick points
        int device = -1;                    // our own descriptor of its device file
        bool watched = false;               // its device file (or the virtual one) is waited on
    };

    static bool button_down(const Pad& pad, SDL_GameControllerButton button);
    static int stick_axis(const Pad& pad, SDL_GameControllerAxis axis);
    static void close(const Pad& pad);
    void drain_devices();
    void take_up_plugged_in();
    void watch(Pad& pad, int index);
    void read(Pad& pad, platform::Micros now, std::vector<int>& keys);

    std::vector<Pad> pads_;
    DirectionRepeat repeat_;
    GamepadPace pace_;
    bool watching_ = false;
    int virtual_device_ = -1;
};

}  // namespace kubra::sdl
