// settings.h -- the player's settings: volume, scaling and keys of one's own, read from their text
//
// Pure, so every line can be checked without a window. The file holds `name = value` lines:
//   volume = 0-100
//   scale = sharp | integer | square
//   key SCANCODE = up | down | left | right | enter | space | esc
// SCANCODE is a physical key, as SDL's scancode number or name ("W", "Keypad 5", "26"), so a
// binding stays on its key whatever the keyboard's layout. Blank lines, and lines whose first
// character other than a space is `#`, say nothing. A bad line is ignored, the rest stands.
#pragma once

#include <SDL_scancode.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kubra::sdl {

// A key of one's own: the physical key, and the PC key the game is given for it.
struct KeyBinding {
    SDL_Scancode scancode;
    int key;
};

// What a line of the file makes: `said` tells it ("volume 40", or what is wrong).
struct SettingsLine {
    int number;
    bool bad;
    std::string said;
};

struct Settings {
    std::optional<int> volume;
    std::optional<std::string> scale;
    std::vector<KeyBinding> keys;
    std::vector<SettingsLine> lines;  // every line of the text, in order
};

// Reads the text of a settings file; lines end in LF, CR LF or CR alone.
Settings parse_settings(std::string_view text);

// The options the settings stand for, as the command line gives them: `--volume N` and
// `--scale MODE`, each only where `given` (the command line's arguments) does not have it,
// since the command line wins. Put before `given`, they are read as it is.
std::vector<std::string> settings_arguments(const Settings& settings,
                                            const std::vector<std::string_view>& given);

// The PC key of a key press whose physical key is bound, else platform::no_key.
int bound_key(const std::vector<KeyBinding>& keys, SDL_Scancode scancode);

}  // namespace kubra::sdl
