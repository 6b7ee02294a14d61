// sound_library.h -- keeps the sound library's own messages off the terminal
#pragma once

namespace kubra::sdl {

// Mutes the messages libasound writes on stderr when it finds no sound card, so that a
// machine without sound hears of it once, from the game. Called before SDL's audio starts;
// does nothing where libasound is not installed.
void quiet_sound_library();

}  // namespace kubra::sdl
