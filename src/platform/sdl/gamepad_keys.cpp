// gamepad_keys.cpp -- a game controller's buttons and left stick turned into the keys a PC
// keyboard reports
#include "platform/sdl/gamepad_keys.h"

#include <cstdlib>
#include <limits>

#include "platform/pc_keys.h"

namespace kubra::sdl {
namespace {

using platform::no_key;
using platform::scan_key;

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

int joystick_button(SDL_GameControllerButton button, int buttons) {
    constexpr int start = 7;
    int wanted = -1;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            wanted = 0;
            break;
        case SDL_CONTROLLER_BUTTON_B:
            wanted = 1;
            break;
        case SDL_CONTROLLER_BUTTON_START:
            // Start needs at least three buttons so that the last one is never 0 or 1, which are A
            // and B: six buttons give 5, three give 2, two give -1.
            wanted = buttons > start ? start : (buttons >= 3 ? buttons - 1 : -1);
            break;
        default:
            break;
    }
    // A joystick too small for the wanted number has no such button: with one button, B wants 1
    // and gets -1.
    return wanted < buttons ? wanted : -1;
}

bool hat_holds(Uint8 hat, SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return (hat & SDL_HAT_UP) != 0;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return (hat & SDL_HAT_DOWN) != 0;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return (hat & SDL_HAT_LEFT) != 0;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return (hat & SDL_HAT_RIGHT) != 0;
        default:
            return false;
    }
}

int pc_key_for_direction(Direction direction) {
    switch (direction) {
        case Direction::up:
            return scan_key(platform::scan_up);
        case Direction::down:
            return scan_key(platform::scan_down);
        case Direction::left:
            return scan_key(platform::scan_left);
        case Direction::right:
            return scan_key(platform::scan_right);
        case Direction::none:
            break;
    }
    return no_key;
}

int pc_key_for_button(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return platform::char_enter;
        case SDL_CONTROLLER_BUTTON_B:
            return platform::char_esc;
        case SDL_CONTROLLER_BUTTON_START:
            return platform::char_space;
        default:
            return pc_key_for_direction(button_direction(button));
    }
}

Direction stick_direction(int x, int y) {
    // The dead zone is a square with its edge included: 8000 on both axes is still none, 8001 on
    // either one points somewhere.
    if (std::abs(x) <= stick_dead_zone && std::abs(y) <= stick_dead_zone) {
        return Direction::none;
    }
    // A tie goes to the vertical: x 9000, y 9000 is down. Past this test y cannot be 0, since the
    // larger axis lies outside the dead zone.
    if (std::abs(x) > std::abs(y)) {
        return x > 0 ? Direction::right : Direction::left;
    }
    return y > 0 ? Direction::down : Direction::up;
}

// Holding the same direction again leaves next_ alone, so repeated calls do not put the repeat
// off. With none, next_ is set too but not looked at until a direction is taken up, which is why a
// release may pass any time.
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
    // A repeat less than an interval late keeps the rhythm: due at 660'000 and taken at 670'000,
    // the next is at 700'000. One taken at 760'000 has missed more, so it counts from now and the
    // next is at 800'000. The test above keeps now - next_ from being negative.
    next_ = now - next_ < repeat_interval ? next_ + repeat_interval : now + repeat_interval;
    return pc_key_for_direction(held_);
}

// The largest time stands for never, so that the minimum taken in Gamepads::next_update falls to
// the pace.
platform::Micros DirectionRepeat::next_repeat() const {
    return held_ == Direction::none ? std::numeric_limits<platform::Micros>::max() : next_;
}

}  // namespace kubra::sdl
