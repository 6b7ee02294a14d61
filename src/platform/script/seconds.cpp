// seconds.cpp -- reading and writing virtual times in seconds
#include "platform/script/seconds.h"

#include <charconv>

namespace kubra::script {

namespace {

// Converts between decimal seconds in text and whole microseconds. Parsing and writing use
// integers throughout, so no binary fraction creeps in; only parse_time_of_day turns its checked
// result into a double.
constexpr Micros seconds_per_day = 86400;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<Micros> parse_seconds(std::string_view text) {
    const auto point = text.find('.');
    // Without a point, npos makes this the whole text. A second point falls into the fraction and
    // fails as a non-digit.
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // Either side may be missing, so "5." and ".5" pass but "." does not.
    if (whole.empty() && fraction.empty()) {
        return std::nullopt;
    }
    if (fraction.size() > 6) {
        return std::nullopt;
    }
    Micros t = 0;
    for (const char c : whole) {
        if (!is_digit(c)) {
            return std::nullopt;
        }
        t = t * 10 + (c - '0');
        // Tested at each digit, before a long number can overflow t.
        if (t > longest_time / micros_per_second) {
            return std::nullopt;
        }
    }
    Micros part = 0;
    Micros scale = micros_per_second;
    for (const char c : fraction) {
        if (!is_digit(c)) {
            return std::nullopt;
        }
        scale /= 10;
        // In "25" the 2 adds 200000 and the 5 adds 50000.
        part += (c - '0') * scale;
    }
    t = t * micros_per_second + part;
    // Whole seconds at the limit can still pass it with their fraction.
    if (t > longest_time) {
        return std::nullopt;
    }
    return t;
}

std::optional<double> parse_time_of_day(std::string_view text) {
    const std::optional<Micros> t = parse_seconds(text);
    if (!t || *t >= seconds_per_day * micros_per_second) {
        return std::nullopt;
    }
    return static_cast<double>(*t) / static_cast<double>(micros_per_second);
}

char* write_seconds(char* out, Micros t) {
    // Keeps seven characters free for the point and six digits.
    out = std::to_chars(out, out + seconds_chars - 7, t / micros_per_second).ptr;
    *out++ = '.';
    Micros fraction = t % micros_per_second;
    for (int i = 5; i >= 0; --i) {
        out[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    return out + 6;
}

std::string format_seconds(Micros t) {
    char text[seconds_chars];
    return {text, write_seconds(text, t)};
}

}  // namespace kubra::script
