// browser_keys.cpp -- a browser's key events turned into the keys a PC keyboard reports
#include "platform/web/browser_keys.h"

#include <array>
#include <vector>

#include "platform/pc_keys.h"

namespace kubra::web {
namespace {

using platform::NamedKey;

struct BrowserNamedKey {
    std::string_view key;
    NamedKey named;
};

constexpr std::array<BrowserNamedKey, 14> named_keys{{
    {"Enter", NamedKey::enter},
    {"Escape", NamedKey::esc},
    {"Backspace", NamedKey::backspace},
    {"Tab", NamedKey::tab},
    {"ArrowUp", NamedKey::up},
    {"ArrowDown", NamedKey::down},
    {"ArrowLeft", NamedKey::left},
    {"ArrowRight", NamedKey::right},
    {"Home", NamedKey::home},
    {"End", NamedKey::end},
    {"PageUp", NamedKey::page_up},
    {"PageDown", NamedKey::page_down},
    {"Insert", NamedKey::insert},
    {"Delete", NamedKey::del},
}};

// A `key` that is one character (one code point in UTF-8) rather than a key's name.
bool is_one_character(std::string_view key) {
    if (key.empty()) {
        return false;
    }
    const auto lead = static_cast<unsigned char>(key[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return key.size() == length;
}

}  // namespace

int browser_key(std::string_view code, std::string_view key) {
    // The keypad by its physical keys: with Num Lock on (or Shift turning it round) the
    // browser gives their character, otherwise a cursor key's name.
    constexpr std::string_view numpad = "Numpad";
    if (code.substr(0, numpad.size()) == numpad) {
        const std::string_view rest = code.substr(numpad.size());
        if (rest.size() == 1 && rest[0] >= '0' && rest[0] <= '9') {
            return platform::keypad_key(rest[0], is_one_character(key));
        }
        if (rest == "Decimal") {
            return platform::keypad_key('.', is_one_character(key));
        }
        if (rest == "Enter") {
            return platform::char_enter;
        }
    }
    for (const BrowserNamedKey& k : named_keys) {
        if (k.key == key) {
            return platform::named_key(k.named);
        }
    }
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
        int n = 0;
        for (const char c : key.substr(1)) {
            if (c < '0' || c > '9') {
                return platform::no_key;
            }
            n = n * 10 + (c - '0');
        }
        return platform::function_key(n);
    }
    if (is_one_character(key)) {
        const std::vector<int> keys = platform::pc_text_keys(key);
        return keys.empty() ? platform::no_key : keys.front();
    }
    return platform::no_key;
}

}  // namespace kubra::web
