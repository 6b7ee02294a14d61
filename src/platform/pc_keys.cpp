// pc_keys.cpp -- the keys a PC keyboard reports: scan codes, the keypad and the characters
#include "platform/pc_keys.h"

#include <array>
#include <cstddef>

namespace kubra::platform {
namespace {

constexpr std::array<int, 14> named_keys{{
    char_enter,
    char_esc,
    char_backspace,
    char_tab,
    scan_key(scan_up),
    scan_key(scan_down),
    scan_key(scan_left),
    scan_key(scan_right),
    scan_key(scan_home),
    scan_key(scan_end),
    scan_key(scan_page_up),
    scan_key(scan_page_down),
    scan_key(scan_insert),
    scan_key(scan_delete),
}};

// The keypad's keys as cursor keys, by digit 0-9 (no_key for 5, which moves nothing).
constexpr std::array<int, 10> keypad_cursor_keys{{
    scan_key(scan_insert),
    scan_key(scan_end),
    scan_key(scan_down),
    scan_key(scan_page_down),
    scan_key(scan_left),
    no_key,
    scan_key(scan_right),
    scan_key(scan_home),
    scan_key(scan_up),
    scan_key(scan_page_up),
}};

// Characters 128-255 of the PC's character set (code page 437), as Unicode.
constexpr std::array<char16_t, 128> upper_characters{{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // Ç ü é â ä à å ç
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // ê ë è ï î ì Ä Å
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // É æ Æ ô ö ò û ù
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // á í ó ú ñ Ñ ª º
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // ¿ ⌐ ¬ ½ ¼ ¡ « »
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // ░ ▒ ▓ │ ┤ ╡ ╢ ╖
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // └ ┴ ┬ ├ ─ ┼ ╞ ╟
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // α ß Γ π Σ σ µ τ
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // Φ Θ Ω δ ∞ φ ε ∩
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // ° ∙ · √ ⁿ ² ■ nbsp
}};

}  // namespace

int named_key(NamedKey key) {
    return named_keys[static_cast<std::size_t>(key)];
}

int keypad_key(char digit, bool num_lock) {
    if (digit == '.') {
        return num_lock ? '.' : scan_key(scan_delete);
    }
    if (digit < '0' || digit > '9') {
        return no_key;
    }
    return num_lock ? digit : keypad_cursor_keys[static_cast<std::size_t>(digit - '0')];
}

int function_key(int n) {
    return n >= 1 && n <= 10 ? scan_key(scan_f1 + n - 1) : no_key;
}

int pc_character(char32_t c) {
    if (c >= 0x20 && c < 0x7F) {
        return static_cast<int>(c);
    }
    for (std::size_t i = 0; i < upper_characters.size(); ++i) {
        if (upper_characters[i] == c) {
            return 128 + static_cast<int>(i);
        }
    }
    return no_key;
}

std::vector<int> pc_text_keys(std::string_view utf8) {
    std::vector<int> keys;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t j = 1; j < length && i + j < utf8.size(); ++j) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + j]) & 0x3Fu);
        }
        if (const int key = pc_character(c); key != no_key) {
            keys.push_back(key);
        }
        i += length;
    }
    return keys;
}

}  // namespace kubra::platform
