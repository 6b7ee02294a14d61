// quoted.cpp -- tokens shortened and escaped for messages
#include "platform/script/quoted.h"

#include <cstddef>

namespace kubra::script {

std::string quoted(std::string_view token) {
    constexpr std::size_t longest_shown = 32;
    constexpr char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : token.substr(0, longest_shown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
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
    if (token.size() > longest_shown) {
        out += "...";
    }
    out += '"';
    return out;
}

}  // namespace kubra::script
