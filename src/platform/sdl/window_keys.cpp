// window_keys.cpp -- the keys the window keeps for itself and never gives to the game
#include "platform/sdl/window_keys.h"

namespace kubra::sdl {

bool toggles_full_screen(const SDL_Keysym& keysym) {
    if (keysym.sym == SDLK_F11) {
        return true;
    }
    const bool enter = keysym.sym == SDLK_RETURN || keysym.scancode == SDL_SCANCODE_KP_ENTER;
    return enter && (keysym.mod & KMOD_ALT) != 0;
}

bool toggles_mute(const SDL_Keysym& keysym) {
    return keysym.sym == SDLK_F9;
}

}  // namespace kubra::sdl
