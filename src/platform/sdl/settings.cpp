// settings.cpp -- the player's settings: volume, scaling and keys of one's own, read from their
// text
#include "platform/sdl/settings.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <array>

#include "platform/pc_keys.h"
#include "platform/picture/scaling.h"
#include "platform/script/key_script.h"
#include "platform/script/quoted.h"
#include "platform/sdl/command_line.h"

namespace kubra::sdl {
namespace {

// The keys that always mean what they do, which a binding would take from the game or the
// window: the arrows, 8 2 4 6 on both rows, Enter, Space, Esc, and the window's F9 and F11.
constexpr std::array<SDL_Scancode, 18> own_keys{
    SDL_SCANCODE_UP,     SDL_SCANCODE_DOWN,  SDL_SCANCODE_LEFT,     SDL_SCANCODE_RIGHT,
    SDL_SCANCODE_8,      SDL_SCANCODE_2,     SDL_SCANCODE_4,        SDL_SCANCODE_6,
    SDL_SCANCODE_KP_8,   SDL_SCANCODE_KP_2,  SDL_SCANCODE_KP_4,     SDL_SCANCODE_KP_6,
    SDL_SCANCODE_RETURN, SDL_SCANCODE_SPACE, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_ESCAPE,
    SDL_SCANCODE_F9,     SDL_SCANCODE_F11};

// Carriage returns need no place here, since parse_settings has already cut the line at them.
constexpr std::string_view blanks = " \t";

// The result is a view into the caller's text, so it lives no longer than that text. In "  a b\t"
// the first kept character is at 2 and the last at 4, which gives a length of 4 - 2 + 1 = 3: "a
// b". Text of blanks alone gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A physical key by SDL's scancode number or name; SDL's names are matched without regard
// to case ("w", "keypad 5").
std::optional<SDL_Scancode> scancode_of(std::string_view text) {
    // Numbers are tried before names, so "8" is scancode 8, the E key, and not the key marked 8.
    if (const std::optional<int> number = whole_number(text)) {
        // The range is checked before the cast and the name lookup; a number in range for which
        // SDL has no name is refused as well.
        if (*number <= SDL_SCANCODE_UNKNOWN || *number >= SDL_NUM_SCANCODES ||
            *SDL_GetScancodeName(static_cast<SDL_Scancode>(*number)) == '\0') {
            return std::nullopt;
        }
        return static_cast<SDL_Scancode>(*number);
    }
    // SDL reads the name up to a NUL, which must not make "W\0..." the key W.
    if (text.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    // SDL wants a string ended by a NUL, which a view into the file's text doesn't have, hence the
    // copy.
    const SDL_Scancode scancode = SDL_GetScancodeFromName(std::string(text).c_str());
    if (scancode == SDL_SCANCODE_UNKNOWN) {
        return std::nullopt;
    }
    return scancode;
}

// Gives both ways of writing the key, as in "W (26)".
std::string key_name(SDL_Scancode scancode) {
    return std::string(SDL_GetScancodeName(scancode)) + " (" +
           std::to_string(static_cast<int>(scancode)) + ")";
}

// Turns one line at a time into an entry in the Settings it refers to, which must outlive it.
// Every path through read ends in exactly one say, so `lines` gets one entry for each line, good
// or bad. A setting is stored only after its value and its uniqueness are checked, so the first
// good line wins and a bad one changes nothing.
class Reader {
  public:
    explicit Reader(Settings& settings) : settings_(settings) {}

    void read(int number, std::string_view line) {
        number_ = number;
        const std::string_view text = trimmed(line);
        if (text.empty()) {
            say(false, "blank");
            return;
        }
        if (text.front() == '#') {
            say(false, "a comment");
            return;
        }
        // The split is at the first "=", so further ones belong to the value. A key's name
        // therefore can't hold the sign; the equals key is bound by its number, 46.
        const auto equals = text.find('=');
        if (equals == std::string_view::npos) {
            say(true, "no \"=\" in " + script::quoted(text));
            return;
        }
        const std::string_view name = trimmed(text.substr(0, equals));
        const std::string_view value = trimmed(text.substr(equals + 1));
        if (name == "volume") {
            volume(value);
        } else if (name == "scale") {
            scale(value);
        } else if (name.starts_with("key ") || name.starts_with("key\t")) {
            // The name was trimmed, so a bare "key" lacks the blank tested for and is told as an
            // unknown setting. Here the four characters matched go, then any further blanks before
            // the scancode.
            key(trimmed(name.substr(4)), value);
        } else {
            say(true,
                "no setting is named " + script::quoted(name) + " (volume, scale, key SCANCODE)");
        }
    }

  private:
    // A value out of range is refused before the check for a second setting and leaves the volume
    // unset. After "volume = 200", a line "volume = 40" still counts; a third, "volume = 50", is
    // then told as set twice.
    void volume(std::string_view value) {
        const std::optional<int> percent = volume_of(value);
        if (!percent) {
            say(true, "the volume is a whole number from 0 to 100, not " + script::quoted(value));
        } else if (settings_.volume) {
            say(true, "the volume is set twice");
        } else {
            settings_.volume = *percent;
            say(false, "volume " + std::to_string(*percent));
        }
    }

    void scale(std::string_view value) {
        // The parsed mode is only a check; the word itself is kept, because settings_arguments
        // passes it on as a command-line argument.
        if (!picture::parse_scale_mode(value)) {
            say(true, "the scale is " + std::string(picture::scale_mode_words) + ", not " +
                          script::quoted(value));
        } else if (settings_.scale) {
            say(true, "the scale is set twice");
        } else {
            settings_.scale = std::string(value);
            say(false, "scale " + std::string(value));
        }
    }

    // Both sides are parsed first, then the tests run in order, so a line with several faults is
    // told only the first.
    void key(std::string_view name, std::string_view value) {
        const std::optional<SDL_Scancode> scancode = scancode_of(name);
        const std::optional<int> action = script::named_key_code(value);
        if (!scancode) {
            say(true, "no key has the scancode " + script::quoted(name));
        } else if (!action) {
            say(true, "a key stands for up, down, left, right, enter, space or esc, not " +
                          script::quoted(value));
        } else if (std::find(own_keys.begin(), own_keys.end(), *scancode) != own_keys.end()) {
            // The comparison is by scancode, so spelling makes no difference: "Up" and "82" are
            // both refused.
            say(true, key_name(*scancode) + " keeps its own meaning and cannot be bound");
        } else if (bound_key(settings_.keys, *scancode) != platform::no_key) {
            // bound_key searches the bindings made so far; the earlier line keeps the key.
            say(true, key_name(*scancode) + " is bound twice");
        } else {
            settings_.keys.push_back({*scancode, *action});
            say(false, "the key " + key_name(*scancode) + " stands for " + std::string(value));
        }
    }

    void say(bool bad, std::string said) {
        settings_.lines.push_back({number_, bad, std::move(said)});
    }

    Settings& settings_;
    int number_ = 0;
};

}  // namespace

// Cuts the text into lines without copying; the views last only for each read, and the settings
// hold strings of their own. Numbers start at 1 and count blank lines, so they match an editor's.
// A line end at the very end of the text starts no further line.
Settings parse_settings(std::string_view text) {
    Settings settings;
    Reader reader(settings);
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find_first_of("\r\n");
        // With no line end left, `end` is npos and substr takes all the rest.
        reader.read(++number, text.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        // CR LF must go as one end, or every such line would be followed by a false blank one and
        // the numbers would run ahead. The size test covers a CR that is the text's last
        // character.
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
    return settings;
}

// With volume 40 and scale sharp set, and "--scale square" given, the result is just "--volume",
// "40".
std::vector<std::string> settings_arguments(const Settings& settings,
                                            const std::vector<std::string_view>& given) {
    const auto has = [&given](std::string_view option) {
        return std::find(given.begin(), given.end(), option) != given.end();
    };
    std::vector<std::string> arguments;
    if (settings.volume && !has("--volume")) {
        arguments.insert(arguments.end(), {"--volume", std::to_string(*settings.volume)});
    }
    if (settings.scale && !has("--scale")) {
        arguments.insert(arguments.end(), {"--scale", *settings.scale});
    }
    return arguments;
}

// A linear search that takes the first match; parse_settings lets a scancode in only once, so the
// order of bindings doesn't matter.
int bound_key(const std::vector<KeyBinding>& keys, SDL_Scancode scancode) {
    const auto found = std::find_if(keys.begin(), keys.end(), [scancode](const KeyBinding& k) {
        return k.scancode == scancode;
    });
    return found == keys.end() ? platform::no_key : found->key;
}

}  // namespace kubra::sdl
