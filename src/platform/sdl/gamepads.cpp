// gamepads.cpp -- the game controllers plugged in, and the PC keys their buttons and sticks give
#include "platform/sdl/gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "platform/pc_timer.h"

namespace kubra::sdl {
namespace {

// Without a controller, the machine looks for one at its first wake half a second after the
// last look, and wakes for it after a second and a half: the menus wake once a second.
constexpr platform::Micros look_soonest = 500'000;
constexpr platform::Micros look_latest = 1'500'000;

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
    }
}

void Gamepads::update(platform::Micros now, std::vector<int>& keys) {
    if (due(now)) {
        first_ = false;
        last_read_ = now;
        SDL_GameControllerUpdate();
        const auto gone = std::remove_if(pads_.begin(), pads_.end(), [](const Pad& p) {
            if (SDL_GameControllerGetAttached(p.controller) == SDL_TRUE) {
                return false;
            }
            SDL_GameControllerClose(p.controller);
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
    }
    if (const int key = repeat_.repeat(now); key != platform::no_key) {
        keys.push_back(key);
    }
}

bool Gamepads::due(platform::Micros now) const {
    if (pads_.empty()) {
        return first_ || now - last_read_ >= look_soonest;
    }
    return platform::tick_of(now) != platform::tick_of(last_read_);
}

platform::Micros Gamepads::next_update() const {
    if (first_) {
        return 0;
    }
    const platform::Micros read_at = pads_.empty()
                                         ? last_read_ + look_latest
                                         : platform::tick_start(platform::tick_of(last_read_) + 1);
    return std::min(read_at, repeat_.next_repeat());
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
            pads_.push_back(p);
        }
    }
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
