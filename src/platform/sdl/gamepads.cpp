// gamepads.cpp -- the game controllers plugged in, and the PC keys their buttons and sticks give
#include "platform/sdl/gamepads.h"

#include <SDL.h>

#include <algorithm>

namespace kubra::sdl {

Gamepads::Gamepads() {
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Gamepads::~Gamepads() {
    for (const Pad& p : pads_) {
        SDL_GameControllerClose(p.controller);
    }
}

int Gamepads::handle(const SDL_Event& event, platform::Micros now) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (controller != nullptr) {
                const SDL_JoystickID id =
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
                if (pad(id) == nullptr) {
                    pads_.push_back({controller, id, Direction::none, Direction::none});
                } else {
                    SDL_GameControllerClose(controller);  // opened before, and counted
                }
            }
            return platform::no_key;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto gone = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) {
                return p.id == event.cdevice.which;
            });
            if (gone != pads_.end()) {
                SDL_GameControllerClose(gone->controller);
                pads_.erase(gone);
                repeat_.hold(Direction::none, now);
            }
            return platform::no_key;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* p = pad(event.cbutton.which);
            if (p == nullptr) {
                return platform::no_key;
            }
            const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
            const Direction direction = button_direction(button);
            if (direction == Direction::none) {
                return event.type == SDL_CONTROLLERBUTTONDOWN ? pc_key_for_button(button)
                                                              : platform::no_key;
            }
            if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                p->dpad = direction;
            } else if (p->dpad == direction) {
                p->dpad = Direction::none;
            }
            return take_up(*p, now);
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* p = pad(event.caxis.which);
            if (p == nullptr || (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX &&
                                 event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)) {
                return platform::no_key;
            }
            p->stick = stick_direction(
                SDL_GameControllerGetAxis(p->controller, SDL_CONTROLLER_AXIS_LEFTX),
                SDL_GameControllerGetAxis(p->controller, SDL_CONTROLLER_AXIS_LEFTY));
            return take_up(*p, now);
        }
        default:
            return platform::no_key;
    }
}

void Gamepads::release() {
    for (Pad& p : pads_) {
        p.dpad = Direction::none;
        p.stick = Direction::none;
    }
    repeat_.hold(Direction::none, 0);
}

Gamepads::Pad* Gamepads::pad(SDL_JoystickID id) {
    const auto found =
        std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
    return found == pads_.end() ? nullptr : &*found;
}

// The D-pad before the stick: the direction the controller now holds takes over the repeat.
int Gamepads::take_up(const Pad& p, platform::Micros now) {
    return repeat_.hold(p.dpad != Direction::none ? p.dpad : p.stick, now);
}

}  // namespace kubra::sdl
