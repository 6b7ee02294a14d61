// key_script.cpp -- parsing key scripts, line by line
#include "platform/headless/key_script.h"

#include <array>

#include "platform/pc_keys.h"

namespace kubra::headless {

namespace {

struct NamedKey {
    std::string_view name;
    int code;
};

// The named keys; those without a character report extended_key plus their scan code.
constexpr std::array<NamedKey, 7> named_keys{{
    {"up", platform::scan_key(platform::scan_up)},
    {"down", platform::scan_key(platform::scan_down)},
    {"left", platform::scan_key(platform::scan_left)},
    {"right", platform::scan_key(platform::scan_right)},
    {"enter", platform::char_enter},
    {"space", platform::char_space},
    {"esc", platform::char_esc},
}};

bool is_blank(char c) {
    // The carriage return counts as blank, so lines ending in CR LF read the same.
    return c == ' ' || c == '\t' || c == '\r';
}

// The words are views into the line, none of them empty, so the parser can look at a first
// character unchecked.
std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !is_blank(line[i])) {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// The code of a key name, or no_key if it names no key.
int key_code(std::string_view name) {
    // Names match by exact case and have at least two characters, so none hides a single-character
    // key.
    for (const NamedKey& key : named_keys) {
        if (key.name == name) {
            return key.code;
        }
    }
    // From "!" to "~": space, control characters and bytes past ASCII are refused, whether char is
    // signed or not.
    if (name.size() == 1 && name[0] > ' ' && name[0] < 127) {
        return name[0];
    }
    return platform::no_key;
}

}  // namespace

KeyScriptError::KeyScriptError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}

// Cuts one line at a time off the front of the script and throws at the first bad one, so a caller
// gets all the keys or none. The line "1.5 up q" gives two keys at 1500000, up before q.
std::vector<ScriptedKey> parse_key_script(std::string_view script) {
    std::vector<ScriptedKey> keys;
    Micros last_time = 0;
    int line_number = 0;
    while (!script.empty()) {
        // A last line without a newline finds npos: the rest is the line, and the script is left
        // empty, which ends the loop.
        const auto line_end = script.find('\n');
        const std::string_view line = script.substr(0, line_end);
        script =
            line_end == std::string_view::npos ? std::string_view{} : script.substr(line_end + 1);
        ++line_number;

        const std::vector<std::string_view> words = split_words(line);
        // Only a first word that starts with "#" makes a comment; after a time, "#" is a key.
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        const std::optional<Micros> time = parse_seconds(words[0]);
        if (!time) {
            throw KeyScriptError(line_number, "bad time \"" + std::string(words[0]) + "\"");
        }
        // Equal times pass, so several lines may share a moment, and their keys keep the order of
        // the lines.
        if (*time < last_time) {
            throw KeyScriptError(
                line_number, "time " + std::string(words[0]) + " is earlier than the line before");
        }
        if (words.size() == 1) {
            throw KeyScriptError(line_number, "no key after the time");
        }
        for (std::size_t i = 1; i < words.size(); ++i) {
            const int code = key_code(words[i]);
            if (code == platform::no_key) {
                throw KeyScriptError(line_number,
                                     "unknown key name \"" + std::string(words[i]) + "\"");
            }
            keys.push_back({*time, code, std::string(words[i])});
        }
        last_time = *time;
    }
    return keys;
}

}  // namespace kubra::headless
