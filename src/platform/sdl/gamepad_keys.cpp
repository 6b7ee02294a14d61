// gamepad_keys.cpp -- a game controller's buttons and left stick turned into the keys a PC
// keyboard reports
#include "platform/sdl/gamepad_keys.h"

#include <cstdlib>
#include <limits>

namespace kubra::sdl {
namespace {

using platform::extended_key;
using platform::no_key;

// The arrow keys' scan codes on the PC keyboard.
constexpr int scan_up = 72;
constexpr int scan_left = 75;
constexpr int scan_right = 77;
constexpr int scan_down = 80;

constexpr int enter = 13;
constexpr int esc = 27;

}  // namespace

Direction button_direction(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Direction::up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Direction::down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Direction::left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Direction::right;
        default:
            return Direction::none;
    }
}

int pc_key_for_direction(Direction direction) {
    switch (direction) {
        case Direction::up:
            return extended_key + scan_up;
        case Direction::down:
            return extended_key + scan_down;
        case Direction::left:
            return extended_key + scan_left;
        case Direction::right:
            return extended_key + scan_right;
        case Direction::none:
            break;
    }
    return no_key;
}

int pc_key_for_button(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return enter;
        case SDL_CONTROLLER_BUTTON_B:
            return esc;
        case SDL_CONTROLLER_BUTTON_START:
            return ' ';
        default:
            return pc_key_for_direction(button_direction(button));
    }
}

Direction stick_direction(int x, int y) {
    if (std::abs(x) <= stick_dead_zone && std::abs(y) <= stick_dead_zone) {
        return Direction::none;
    }
    if (std::abs(x) > std::abs(y)) {
        return x > 0 ? Direction::right : Direction::left;
    }
    return y > 0 ? Direction::down : Direction::up;
}

int DirectionRepeat::hold(Direction direction, platform::Micros now) {
    if (direction == held_) {
        return no_key;
    }
    held_ = direction;
    next_ = now + repeat_delay;
    return pc_key_for_direction(direction);
}

int DirectionRepeat::repeat(platform::Micros now) {
    if (held_ == Direction::none || now < next_) {
        return no_key;
    }
    next_ = now - next_ < repeat_interval ? next_ + repeat_interval : now + repeat_interval;
    return pc_key_for_direction(held_);
}

platform::Micros DirectionRepeat::next_repeat() const {
    return held_ == Direction::none ? std::numeric_limits<platform::Micros>::max() : next_;
}

}  // namespace kubra::sdl
