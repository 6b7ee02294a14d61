// window_keys.h -- the keys the window keeps for itself and never gives to the game
#pragma once

#include <SDL_keyboard.h>

namespace kubra::sdl {

// Alt+Enter (either Enter) and F11 switch between the window and the full screen.
bool toggles_full_screen(const SDL_Keysym& keysym);

// F9, with any modifier, mutes the speaker and sounds it again.
bool toggles_mute(const SDL_Keysym& keysym);

}  // namespace kubra::sdl
