// quoted.cpp -- tokens shortened and escaped for messages
#include "platform/script/quoted.h"

#include <cstddef>

namespace kubra::script {

namespace {

// Makes text printable by one shared byte loop; quoted adds the quotes and the cut, escaped passes
// the whole text through. In quotes a double quote is escaped too, since it would otherwise seem
// to end the token.
void append_escaped(std::string& out, std::string_view text, bool in_quotes) {
    constexpr char hex[] = "0123456789abcdef";
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and give a negative index
        // into hex.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || (in_quotes && c == '"')) {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
}

}  // namespace

std::string quoted(std::string_view token) {
    constexpr std::size_t longest_shown = 32;
    std::string out = "\"";
    // Cut before escaping, so the limit counts input bytes and no escape is split.
    append_escaped(out, token.substr(0, longest_shown), true);
    if (token.size() > longest_shown) {
        out += "...";
    }
    out += '"';
    return out;
}

std::string escaped(std::string_view text) {
    std::string out;
    append_escaped(out, text, false);
    return out;
}

}  // namespace kubra::script
