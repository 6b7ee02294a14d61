// window_keys_test.cpp -- which key presses the window keeps for the full-screen switch and the
// mute
#include "platform/sdl/window_keys.h"

#include <gtest/gtest.h>

namespace kubra::sdl {
namespace {

// Tables of key presses are run through the two predicates that pick out the window's own keys.
// Each row becomes an SDL_Keysym by way of keysym_of, and the predicate's answer is compared with
// the row's toggles. The rows that must be refused matter as much as the others, since they are
// near misses: the right key without Alt, Alt with the wrong key, or a neighbouring key.
struct KeyCase {
    SDL_Scancode scancode;
    SDL_Keycode sym;
    Uint16 mod;
    bool toggles;
};

SDL_Keysym keysym_of(const KeyCase& c) {
    SDL_Keysym keysym{};
    // The braces zero the fields that a case doesn't set.
    keysym.scancode = c.scancode;
    keysym.sym = c.sym;
    keysym.mod = c.mod;
    return keysym;
}

TEST(TogglesFullScreen, AltEnterAndF11Only) {
    // Lock keys show up in mod as well: right Alt with Num Lock on must still count as Alt, so
    // comparing mod with one exact value would fail here.
    const KeyCase cases[] = {
        {SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, true},
        {SDL_SCANCODE_F11, SDLK_F11, KMOD_LSHIFT, true},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, true},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT | KMOD_NUM, true},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_LALT, true},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, false},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, false},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL, false},
        {SDL_SCANCODE_A, SDLK_a, KMOD_LALT, false},
        {SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, false},
        {SDL_SCANCODE_F12, SDLK_F12, KMOD_LALT, false},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_LALT, false},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(toggles_full_screen(keysym_of(c)), c.toggles)
            << SDL_GetScancodeName(c.scancode) << " with modifiers " << c.mod;
    }
}

TEST(TogglesMute, F9Only) {
    // Both nines, on the keypad and in the top row, must stay ordinary keys.
    const KeyCase cases[] = {
        {SDL_SCANCODE_F9, SDLK_F9, KMOD_NONE, true},
        {SDL_SCANCODE_F9, SDLK_F9, KMOD_LSHIFT | KMOD_NUM, true},
        {SDL_SCANCODE_F8, SDLK_F8, KMOD_NONE, false},
        {SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, false},
        {SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NUM, false},
        {SDL_SCANCODE_9, SDLK_9, KMOD_NONE, false},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(toggles_mute(keysym_of(c)), c.toggles) << SDL_GetScancodeName(c.scancode);
    }
}

}  // namespace
}  // namespace kubra::sdl
