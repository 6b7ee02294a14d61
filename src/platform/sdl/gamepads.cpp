// gamepads.cpp -- the game controllers plugged in, and the PC keys their buttons and sticks give
#include "platform/sdl/gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <array>

#ifndef _WIN32
#include "platform/sdl/x11_wakeup.h"
#endif

namespace kubra::sdl {
namespace {

// The buttons that give keys, the D-pad's among them.
constexpr std::array<SDL_GameControllerButton, 7> key_buttons{
    SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_START,     SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT};

}  // namespace

Gamepads::Gamepads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        SDL_JoystickEventState(SDL_IGNORE);
        SDL_GameControllerEventState(SDL_IGNORE);
    }
}

Gamepads::~Gamepads() {
    for (const Pad& p : pads_) {
        close(p);
    }
}

void Gamepads::close(const Pad& p) {
    if (p.controller != nullptr) {
        SDL_GameControllerClose(p.controller);
    } else {
        SDL_JoystickClose(p.joystick);
    }
#ifndef _WIN32
    close_controller_device(p.device);
#endif
}

bool Gamepads::button_down(const Pad& p, SDL_GameControllerButton button) {
    if (p.controller != nullptr) {
        return SDL_GameControllerGetButton(p.controller, button) != 0;
    }
    if (button_direction(button) != Direction::none) {
        return SDL_JoystickNumHats(p.joystick) > 0 &&
               hat_holds(SDL_JoystickGetHat(p.joystick, 0), button);
    }
    const int index = joystick_button(button, SDL_JoystickNumButtons(p.joystick));
    return index >= 0 && SDL_JoystickGetButton(p.joystick, index) != 0;
}

int Gamepads::stick_axis(const Pad& p, SDL_GameControllerAxis axis) {
    if (p.controller != nullptr) {
        return SDL_GameControllerGetAxis(p.controller, axis);
    }
    // An unmapped joystick's first two axes are its stick, x then y, as the left stick's.
    const int index = axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1;
    return SDL_JoystickNumAxes(p.joystick) > index ? SDL_JoystickGetAxis(p.joystick, index) : 0;
}

void Gamepads::update(platform::Micros now, std::vector<int>& keys) {
    if (pace_.due(now)) {
        // What the device files said is read away first: SDL's reading after it sees it all.
        drain_devices();
        SDL_GameControllerUpdate();
        const auto gone = std::remove_if(pads_.begin(), pads_.end(), [](const Pad& p) {
            if (SDL_JoystickGetAttached(p.joystick) == SDL_TRUE) {
                return false;
            }
            close(p);
            return true;
        });
        if (gone != pads_.end()) {
            pads_.erase(gone, pads_.end());
            repeat_.hold(Direction::none, now);
        }
        take_up_plugged_in();
        for (Pad& p : pads_) {
            read(p, now, keys);
        }
        pace_.read(
            now, std::any_of(pads_.begin(), pads_.end(), [](const Pad& p) { return !p.watched; }));
    }
    if (const int key = repeat_.repeat(now); key != platform::no_key) {
        keys.push_back(key);
    }
}

platform::Micros Gamepads::next_update() const {
    return std::min(pace_.latest(), repeat_.next_repeat());
}

void Gamepads::devices(std::vector<int>& files) const {
    if (pace_.stirred()) {
        return;
    }
    bool virtual_one = false;
    for (const Pad& p : pads_) {
        if (p.device >= 0) {
            files.push_back(p.device);
        } else if (p.watched) {
            virtual_one = true;
        }
    }
    if (virtual_one) {
        files.push_back(virtual_device_);
    }
}

void Gamepads::drain_devices() {
#ifndef _WIN32
    bool virtual_one = false;
    for (Pad& p : pads_) {
        if (p.device >= 0 && !drain_controller_device(p.device)) {
            // Gone before SDL saw it go: read once a tick until it does.
            close_controller_device(p.device);
            p.device = -1;
            p.watched = false;
        }
        virtual_one = virtual_one || (p.watched && p.device < 0);
    }
    if (virtual_one) {
        drain_controller_device(virtual_device_);
    }
#endif
}

void Gamepads::release() {
    for (Pad& p : pads_) {
        p.dpad = Direction::none;
        p.stick = Direction::none;
    }
    repeat_.hold(Direction::none, 0);
}

void Gamepads::take_up_plugged_in() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        const bool known =
            std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
        if (known) {
            continue;
        }
        Pad p{nullptr, nullptr, id};
        if (SDL_IsGameController(i) == SDL_TRUE) {
            p.controller = SDL_GameControllerOpen(i);
            p.joystick = SDL_GameControllerGetJoystick(p.controller);
        } else {
            p.joystick = SDL_JoystickOpen(i);
        }
        if (p.joystick == nullptr) {
            continue;
        }
        // Buttons already held when it comes give nothing until they are pressed again.
        for (std::size_t b = 0; b < key_buttons.size(); ++b) {
            if (button_down(p, key_buttons[b])) {
                p.pressed |= 1u << b;
            }
        }
        watch(p, i);
        pads_.push_back(p);
    }
}

// A controller is waited on through its own device file where SDL reads it from an input
// event device, and through the tests' descriptor where it is one of SDL's virtual ones.
void Gamepads::watch(Pad& p, int index) {
    if (!watching_) {
        return;
    }
    if (SDL_JoystickIsVirtual(index) == SDL_TRUE) {
        p.watched = virtual_device_ >= 0;
        return;
    }
#ifndef _WIN32
    if (const char* path = SDL_JoystickPath(p.joystick)) {
        p.device = open_controller_device(path);
        p.watched = p.device >= 0;
    }
#endif
}

void Gamepads::read(Pad& p, platform::Micros now, std::vector<int>& keys) {
    const Direction held_before = p.dpad != Direction::none ? p.dpad : p.stick;
    for (std::size_t b = 0; b < key_buttons.size(); ++b) {
        const unsigned bit = 1u << b;
        const bool down = button_down(p, key_buttons[b]);
        if (down == ((p.pressed & bit) != 0)) {
            continue;
        }
        p.pressed ^= bit;
        const Direction direction = button_direction(key_buttons[b]);
        if (direction == Direction::none) {
            if (down) {
                keys.push_back(pc_key_for_button(key_buttons[b]));
            }
        } else if (down) {
            p.dpad = direction;
        } else if (p.dpad == direction) {
            p.dpad = Direction::none;
        }
    }
    p.stick = stick_direction(stick_axis(p, SDL_CONTROLLER_AXIS_LEFTX),
                              stick_axis(p, SDL_CONTROLLER_AXIS_LEFTY));
    // The D-pad before the stick: the direction the controller now holds takes over.
    const Direction held = p.dpad != Direction::none ? p.dpad : p.stick;
    if (held != held_before) {
        if (const int key = repeat_.hold(held, now); key != platform::no_key) {
            keys.push_back(key);
        }
    }
}

}  // namespace kubra::sdl
