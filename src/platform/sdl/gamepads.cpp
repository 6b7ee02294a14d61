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
        SDL_GameControllerClose(p.controller);
#ifndef _WIN32
        close_controller_device(p.device);
#endif
    }
}

void Gamepads::update(platform::Micros now, std::vector<int>& keys) {
    if (pace_.due(now)) {
        // What the device files said is read away first: SDL's reading after it sees it all.
        drain_devices();
        SDL_GameControllerUpdate();
        const auto gone = std::remove_if(pads_.begin(), pads_.end(), [](const Pad& p) {
            if (SDL_GameControllerGetAttached(p.controller) == SDL_TRUE) {
                return false;
            }
            SDL_GameControllerClose(p.controller);
#ifndef _WIN32
            close_controller_device(p.device);
#endif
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
        if (known || SDL_IsGameController(i) != SDL_TRUE) {
            continue;
        }
        if (SDL_GameController* controller = SDL_GameControllerOpen(i)) {
            // Buttons already held when it comes give nothing until they are pressed again.
            Pad p{controller, id};
            for (std::size_t b = 0; b < key_buttons.size(); ++b) {
                if (SDL_GameControllerGetButton(controller, key_buttons[b]) != 0) {
                    p.pressed |= 1u << b;
                }
            }
            watch(p, i);
            pads_.push_back(p);
        }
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
    if (const char* path = SDL_JoystickPath(SDL_GameControllerGetJoystick(p.controller))) {
        p.device = open_controller_device(path);
        p.watched = p.device >= 0;
    }
#endif
}

void Gamepads::read(Pad& p, platform::Micros now, std::vector<int>& keys) {
    const Direction held_before = p.dpad != Direction::none ? p.dpad : p.stick;
    for (std::size_t b = 0; b < key_buttons.size(); ++b) {
        const unsigned bit = 1u << b;
        const bool down = SDL_GameControllerGetButton(p.controller, key_buttons[b]) != 0;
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
    p.stick = stick_direction(SDL_GameControllerGetAxis(p.controller, SDL_CONTROLLER_AXIS_LEFTX),
                              SDL_GameControllerGetAxis(p.controller, SDL_CONTROLLER_AXIS_LEFTY));
    // The D-pad before the stick: the direction the controller now holds takes over.
    const Direction held = p.dpad != Direction::none ? p.dpad : p.stick;
    if (held != held_before) {
        if (const int key = repeat_.hold(held, now); key != platform::no_key) {
            keys.push_back(key);
        }
    }
}

}  // namespace kubra::sdl
