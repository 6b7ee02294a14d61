// recording_lines.cpp -- writing and reading a recording's lines beside its keys
#include "platform/script/recording_lines.h"

#include <algorithm>
#include <array>

#include "platform/script/quoted.h"

namespace kubra::script {
namespace {

// Writes and parses the made, check and end lines of a recording. One table ties each way of
// ending to its word in the file and its words for a person, so end_line and parse_end cannot
// disagree on the spelling. The parsers take a line already split into words, with the keyword at
// index 0 left unchecked, and stop at the first fault with the reason in why. Times pass through
// format_seconds and parse_seconds, digests through write_digest and parse_digest.
struct EndName {
    EndHow how;
    std::string_view word;
    std::string_view words;
};

constexpr std::array<EndName, 6> end_names{{
    {EndHow::quit, "quit", "Quit"},
    {EndHow::give_up, "give-up", "Give Up"},
    {EndHow::out_of_lives, "out-of-lives", "out of lives"},
    {EndHow::demo_end, "demo-end", "the demo's end"},
    {EndHow::closed, "closed", "the window closed"},
    {EndHow::cut, "cut", "taken while playing"},
}};

constexpr std::string_view level_prefix = "level-";

const EndName& end_name(EndHow how) {
    for (const EndName& name : end_names) {
        if (name.how == how) {
            return name;
        }
    }
    // Not reached for the six declared values, which all have a row in the table.
    return end_names[0];
}

std::optional<Micros> timed(std::string_view word, std::string& why) {
    const std::optional<Micros> time = parse_seconds(word);
    if (!time) {
        why = "bad time " + quoted(word);
    }
    return time;
}

// A digest as write_digest writes it.
std::optional<std::uint64_t> parse_digest(std::string_view word) {
    // Sixteen digits of four bits fill the 64 bits exactly, so the shifts below lose nothing.
    if (word.size() != digest_chars) {
        return std::nullopt;
    }
    std::uint64_t digest = 0;
    for (const char c : word) {
        int nibble = 0;
        if (c >= '0' && c <= '9') {
            nibble = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            nibble = c - 'a' + 10;
        } else {
            return std::nullopt;
        }
        // Moves the earlier digits up by four bits: after "1", an "f" gives 1 << 4 | 15, which is
        // 31.
        digest = digest << 4 | static_cast<std::uint64_t>(nibble);
    }
    return digest;
}

// A program's name or version: printable, no blank, no parenthesis.
bool plain_word(std::string_view word) {
    for (const char c : word) {
        // Where char is signed, bytes above 127 are negative and fail the first test; where it is
        // unsigned, they fail the second.
        if (c <= ' ' || c >= 127 || c == '(' || c == ')') {
            return false;
        }
    }
    return !word.empty();
}

}  // namespace

bool game_ended(EndHow how) {
    return how != EndHow::closed && how != EndHow::cut;
}

std::string_view end_word(EndHow how) {
    return end_name(how).word;
}

std::string_view end_words(EndHow how) {
    return end_name(how).words;
}

std::string made_by_line(const MadeBy& made) {
    return "made by " + made.program + " " + made.version + " (" + made.place + ")\n";
}

char* write_digest(char* out, std::uint64_t digest) {
    // Fills from the last digit back, so small values keep their leading zeros. The test comes
    // before the decrement, which lets the unsigned index run from 15 down to 0 without wrapping.
    for (std::size_t i = digest_chars; i-- > 0; digest >>= 4) {
        out[i] = "0123456789abcdef"[digest & 15u];
    }
    return out + digest_chars;
}

std::string check_line(Micros time, std::uint64_t digest) {
    char hex[digest_chars];
    // The buffer has no terminator; the string is built from its start and the end that
    // write_digest returns.
    return "check " + format_seconds(time) + " " + std::string(hex, write_digest(hex, digest)) +
           "\n";
}

std::string end_line(const RunEnd& end) {
    std::string line = "end " + format_seconds(end.time) + " " + std::string(end_word(end.how));
    for (const LevelWon& won : end.won) {
        line += " " + std::string(level_prefix) + std::to_string(won.level) + " " +
                format_seconds(won.time);
    }
    return line + "\n";
}

std::optional<MadeBy> parse_made_by(const std::vector<std::string_view>& words, std::string& why) {
    // Left empty unless there are five words, so words[4] is not read out of range.
    const auto place = words.size() == 5 ? words[4] : std::string_view{};
    if (words.size() != 5 || words[1] != "by" || !plain_word(words[2]) || !plain_word(words[3]) ||
        place.size() < 3 || place.front() != '(' || place.back() != ')' ||
        !plain_word(place.substr(1, place.size() - 2))) {
        why = "made wants \"made by PROGRAM VERSION (PLACE)\"";
        return std::nullopt;
    }
    return MadeBy{std::string(words[2]), std::string(words[3]),
                  std::string(place.substr(1, place.size() - 2))};
}

std::optional<Check> parse_check(const std::vector<std::string_view>& words, std::string& why) {
    if (words.size() != 3) {
        why = "check wants a time and a digest";
        return std::nullopt;
    }
    const std::optional<Micros> time = timed(words[1], why);
    if (!time) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> digest = parse_digest(words[2]);
    if (!digest) {
        why = "check wants a digest of sixteen hexadecimal digits, not " + quoted(words[2]);
        return std::nullopt;
    }
    return Check{*time, *digest, 0};
}

std::optional<RunEnd> parse_end(const std::vector<std::string_view>& words, std::string& why) {
    // Keyword, time and ending make three words and each level won adds two, so a good count is
    // odd: 3, 5, 7.
    if (words.size() < 3 || words.size() % 2 == 0) {
        why = "end wants a time, how the run ended, and a time for each level won";
        return std::nullopt;
    }
    RunEnd end;
    const std::optional<Micros> time = timed(words[1], why);
    if (!time) {
        return std::nullopt;
    }
    end.time = *time;
    const auto name = std::find_if(end_names.begin(), end_names.end(),
                                   [&](const EndName& n) { return n.word == words[2]; });
    if (name == end_names.end()) {
        why = "unknown end " + quoted(words[2]);
        return std::nullopt;
    }
    end.how = name->how;
    for (std::size_t i = 3; i < words.size(); i += 2) {
        const std::string_view level = words[i];
        // The level is one digit from 1 to 9, so "level-10" fails on its length.
        if (level.size() != level_prefix.size() + 1 || !level.starts_with(level_prefix) ||
            level.back() < '1' || level.back() > '9') {
            why = "end wants level-N before a level's time, not " + quoted(level);
            return std::nullopt;
        }
        const std::optional<Micros> won = timed(words[i + 1], why);
        if (!won) {
            return std::nullopt;
        }
        // Times may be equal but not fall from one level to the next, and none may lie after the
        // end.
        if (*won > end.time || (!end.won.empty() && *won < end.won.back().time)) {
            why = "a level's time out of order";
            return std::nullopt;
        }
        end.won.push_back({level.back() - '0', *won});
    }
    return end;
}

std::string readable_seconds(Micros time) {
    // Rounds to the nearest millisecond before splitting, so a carry reaches the seconds: 1999500
    // gives 2000 and then "2.000".
    const Micros millis = (time + 500) / 1000;
    std::string text = std::to_string(millis / 1000) + ".";
    const std::string fraction = std::to_string(millis % 1000);
    // Pads the fraction to three digits: 5 milliseconds become "005".
    return text + std::string(3 - fraction.size(), '0') + fraction;
}

}  // namespace kubra::script
