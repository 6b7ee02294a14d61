// key_map.cpp -- SDL key events turned into the keys a PC keyboard reports
#include "platform/sdl/key_map.h"

#include <array>

#include "platform/pc_keys.h"

namespace kubra::sdl {
namespace {

using platform::NamedKey;

// The keypad's digit keys, by the digit they carry.
struct KeypadKey {
    SDL_Scancode scancode;
    char digit;
};

constexpr std::array<KeypadKey, 11> keypad_keys{{
    {SDL_SCANCODE_KP_0, '0'},
    {SDL_SCANCODE_KP_1, '1'},
    {SDL_SCANCODE_KP_2, '2'},
    {SDL_SCANCODE_KP_3, '3'},
    {SDL_SCANCODE_KP_4, '4'},
    {SDL_SCANCODE_KP_5, '5'},
    {SDL_SCANCODE_KP_6, '6'},
    {SDL_SCANCODE_KP_7, '7'},
    {SDL_SCANCODE_KP_8, '8'},
    {SDL_SCANCODE_KP_9, '9'},
    {SDL_SCANCODE_KP_PERIOD, '.'},
}};

// The keypad's keys that mean the same whatever Num Lock says.
struct FixedKey {
    SDL_Scancode scancode;
    int key;
};

constexpr std::array<FixedKey, 5> keypad_fixed_keys{{
    {SDL_SCANCODE_KP_ENTER, platform::char_enter},
    {SDL_SCANCODE_KP_DIVIDE, '/'},
    {SDL_SCANCODE_KP_MULTIPLY, '*'},
    {SDL_SCANCODE_KP_MINUS, '-'},
    {SDL_SCANCODE_KP_PLUS, '+'},
}};

// The other keys a press reports, by the key's meaning in the layout.
struct SdlNamedKey {
    SDL_Keycode keycode;
    NamedKey key;
};

constexpr std::array<SdlNamedKey, 14> named_keys{{
    {SDLK_RETURN, NamedKey::enter},
    {SDLK_ESCAPE, NamedKey::esc},
    {SDLK_BACKSPACE, NamedKey::backspace},
    {SDLK_TAB, NamedKey::tab},
    {SDLK_UP, NamedKey::up},
    {SDLK_DOWN, NamedKey::down},
    {SDLK_LEFT, NamedKey::left},
    {SDLK_RIGHT, NamedKey::right},
    {SDLK_HOME, NamedKey::home},
    {SDLK_END, NamedKey::end},
    {SDLK_PAGEUP, NamedKey::page_up},
    {SDLK_PAGEDOWN, NamedKey::page_down},
    {SDLK_INSERT, NamedKey::insert},
    {SDLK_DELETE, NamedKey::del},
}};

}  // namespace

int pc_key(const SDL_Keysym& keysym) {
    const bool num_lock = ((keysym.mod & KMOD_NUM) != 0) != ((keysym.mod & KMOD_SHIFT) != 0);
    for (const KeypadKey& k : keypad_keys) {
        if (k.scancode == keysym.scancode) {
            return platform::keypad_key(k.digit, num_lock);
        }
    }
    for (const FixedKey& k : keypad_fixed_keys) {
        if (k.scancode == keysym.scancode) {
            return k.key;
        }
    }
    for (const SdlNamedKey& k : named_keys) {
        if (k.keycode == keysym.sym) {
            return platform::named_key(k.key);
        }
    }
    // Only F1-F10: F11 and F12 stay free for the window's own use. F9, the mute, is taken by
    // the window before it comes here (window_keys.h).
    if (keysym.sym >= SDLK_F1 && keysym.sym <= SDLK_F10) {
        return platform::function_key(1 + static_cast<int>(keysym.sym - SDLK_F1));
    }
    return platform::no_key;
}

}  // namespace kubra::sdl
