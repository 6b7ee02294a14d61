// key_script.cpp -- reading key scripts line by line, and writing their lines
#include "platform/script/key_script.h"

#include <fcntl.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#endif

#include <array>
#include <cerrno>
#include <cmath>
#include <utility>

#include "platform/pc_keys.h"
#include "platform/script/quoted.h"

namespace kubra::script {

namespace {

// One entry of the table below, which is searched both ways: by name when a script is parsed, by
// code when a key is checked or written.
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
    return c == ' ' || c == '\t';
}

// The words are views into `line`, so they last only as long as the script's text does. A line of
// blanks gives no words at all.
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
        // Blanks at the end of the line leave i at start, which must not add an empty word: the
        // parser looks at words[0][0] unchecked.
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// N in code:N or scan:N: 1-255 in decimal, without leading zeros, or 0 if not.
int numbered(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) {
        return 0;
    }
    const std::string_view digits = name.substr(prefix.size());
    // At most three digits keep n below 1000, so it cannot overflow before the range is tested.
    // Refusing a leading zero leaves 0 free to mean failure.
    if (digits.empty() || digits.size() > 3 || digits[0] == '0') {
        return 0;
    }
    int n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return 0;
        }
        n = n * 10 + (c - '0');
    }
    return n <= 255 ? n : 0;
}

// Space is left out because it separates words; it is spelt "space" instead. A byte above 127
// fails too, whether char is signed (negative) or not (128 and up).
bool is_character(int code) {
    return code > ' ' && code < 127;
}

bool is_scan(int code) {
    return code > platform::extended_key && code <= platform::extended_key + 255;
}

// Gives null for a code without a name, so a caller tests it or has called spellable first.
const NamedKey* named_key(int code) {
    for (const NamedKey& key : named_keys) {
        if (key.code == code) {
            return &key;
        }
    }
    return nullptr;
}

// The key a name spells, or nothing if it names no key.
std::optional<std::pair<int, Spelling>> key_code(std::string_view name) {
    // The spelling goes along with the code, since one key can be written in several ways: "8" and
    // "code:56" both give 56. None of the names is a single character, so trying them first hides
    // no character.
    if (const std::optional<int> code = named_key_code(name)) {
        return std::pair{*code, Spelling::named};
    }
    if (name.size() == 1 && is_character(name[0])) {
        return std::pair{int{name[0]}, Spelling::character};
    }
    if (const int code = numbered(name, "code:"); code != 0) {
        return std::pair{code, Spelling::code};
    }
    if (const int scan = numbered(name, "scan:"); scan != 0) {
        return std::pair{platform::scan_key(scan), Spelling::scan};
    }
    return std::nullopt;
}

// Whether a key of the code can be spelt so.
bool spellable(int code, Spelling spelling) {
    switch (spelling) {
        case Spelling::named:
            return named_key(code) != nullptr;
        case Spelling::character:
            return is_character(code);
        case Spelling::code:
            return code > 0 && code <= 255;
        case Spelling::scan:
            return is_scan(code);
    }
    return false;
}

// Needs spellable(code, spelling) to hold, as the named case uses the table entry without a null
// test. The ScriptedKey constructor and key_name both check it first.
std::string spelt(int code, Spelling spelling) {
    switch (spelling) {
        case Spelling::named:
            return std::string(named_key(code)->name);
        case Spelling::character:
            return std::string(1, static_cast<char>(code));
        case Spelling::code:
            return "code:" + std::to_string(code);
        case Spelling::scan:
            return "scan:" + std::to_string(code - platform::extended_key);
    }
    return "";
}

// The shortest name of a key code, as key_code reads it back.
std::string key_name(int code) {
    // The order makes the choice: 113 passes as a character and becomes "q", while 200 has neither
    // a name nor a printable character and becomes "code:200".
    for (const Spelling spelling :
         {Spelling::named, Spelling::character, Spelling::code, Spelling::scan}) {
        if (spellable(code, spelling)) {
            return spelt(code, spelling);
        }
    }
    throw std::invalid_argument("no key reports the code " + std::to_string(code));
}

// A check or the end line into the script; returns its time, which may not go back.
Micros recording_line(KeyScript& parsed, const std::vector<std::string_view>& words,
                      int line_number, Micros last_time) {
    // Stays empty unless the line is refused; a text in it is what turns into the error below.
    std::string why;
    Micros time = 0;
    if (words[0] == "check") {
        std::optional<Check> check = parse_check(words, why);
        if (check) {
            check->line = line_number;
            time = check->time;
            parsed.checks.push_back(*check);
        }
    } else {
        parsed.end = parse_end(words, why);
        if (parsed.end) {
            parsed.end->line = line_number;
            time = parsed.end->time;
        }
    }
    if (!why.empty()) {
        throw KeyScriptError(line_number, why);
    }
    // An equal time passes, so a check may share its moment with the keys before it. The line is
    // already in `parsed` here, but the throw abandons the whole script.
    if (time < last_time) {
        throw KeyScriptError(line_number,
                             "time " + format_seconds(time) + " is earlier than the line before");
    }
    return time;
}

}  // namespace

// Read with read(2), which tells why it failed: a stream of the C++ library takes a folder or
// a closed standard input for an empty script.
ScriptText read_key_script(int fd) {
#ifdef _WIN32
    // Read as it is: Windows' text mode would drop the CRs and end the script at a Ctrl+Z.
    _setmode(fd, _O_BINARY);
#endif
    ScriptText read;
    // Where the line still being read begins in the text, kept across chunks so that a line spread
    // over several reads is measured whole.
    std::size_t line_start = 0;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A signal came before any byte was read; nothing is lost by reading again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            read.error = errno;
            return read;
        }
        if (got == 0) {
            return read;
        }
        std::string& text = read.text;
        text.append(chunk, static_cast<std::size_t>(got));
        if (const auto last_end = text.find_last_of("\r\n"); last_end != std::string::npos) {
            line_start = last_end + 1;
        }
        // Only the unfinished last line is measured here; the parser finds a long line that has
        // already ended. A stream without line ends stops once more than 4096 bytes are in. The
        // text passes longest_script by at most one chunk, and error stays 0, so the parser is the
        // one to report the limit.
        if (text.size() > longest_script || text.size() - line_start > longest_line) {
            return read;
        }
    }
}

ScriptText read_key_script_file(const std::string& path) {
#ifdef _WIN32
    const int fd = ::open(path.c_str(), O_RDONLY | O_BINARY | O_NOINHERIT);
#else
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
#endif
    if (fd < 0) {
        return {"", errno};
    }
    // The errno of a failed read is already stored in the result, so closing the file cannot
    // overwrite it.
    ScriptText read = read_key_script(fd);
    ::close(fd);
    return read;
}

ScriptedKey::ScriptedKey(Micros time, int code, Spelling spelling) {
    // Checked before packing: a negative time or a code too wide for its field would spill into
    // the bits of its neighbours.
    if (time < 0 || time > longest_time || !spellable(code, spelling)) {
        throw std::invalid_argument("no key of a script is " + std::to_string(code) + " at " +
                                    std::to_string(time));
    }
    // A "q" at 1500000 microseconds puts 1500000 in bits 0 to 39, 113 in bits 40 to 55 and 1, for
    // Spelling::character, from bit 56 up.
    bits_ = static_cast<std::uint64_t>(time) | static_cast<std::uint64_t>(code) << code_shift |
            static_cast<std::uint64_t>(spelling) << spelling_shift;
}

std::string ScriptedKey::name() const {
    return spelt(code(), spelling());
}

KeyScriptError::KeyScriptError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}

KeyScript parse_key_script(std::string_view script) {
    KeyScript parsed;
    // Shared by keys, checks and the end line, so their times rise together in one order. The made
    // and clock lines leave it alone.
    Micros last_time = 0;
    int line_number = 0;
    // The script is cut from the front as lines are taken, so this size less what remains is the
    // offset of the current line.
    const std::size_t whole_size = script.size();
    while (!script.empty()) {
        // LF, CR LF and CR alone each end a line.
        const std::size_t line_start = whole_size - script.size();
        const auto line_end = script.find_first_of("\r\n");
        const std::string_view line = script.substr(0, line_end);
        ++line_number;
        if (line.size() > longest_line) {
            throw KeyScriptError(line_number,
                                 "longer than " + std::to_string(longest_line) + " bytes");
        }
        // The line end is not counted: a last line may finish exactly at the limit with its line
        // end just past it, but no further line may start there, not even a comment.
        if (line_start >= longest_script || line_start + line.size() > longest_script) {
            throw KeyScriptError(line_number, "the script goes on past " +
                                                  std::to_string(longest_script) + " bytes");
        }
        if (line_end == std::string_view::npos) {
            script = {};
        } else {
            // CR LF is taken as one end; as two it would add an empty line and put every later
            // line number off. At the last byte substr gives one character, which does not match.
            const bool crlf = script.substr(line_end, 2) == "\r\n";
            script = script.substr(line_end + (crlf ? 2 : 1));
        }

        const std::vector<std::string_view> words = split_words(line);
        // Skipped only after being counted and measured, so error messages keep the file's own
        // line numbers and a comment obeys the length limits too.
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        // Blank lines and comments have been skipped by now, so they may still follow the end
        // line.
        if (parsed.end) {
            throw KeyScriptError(line_number, "a line after the end line");
        }
        if (words[0] == "made") {
            if (parsed.made_by) {
                throw KeyScriptError(line_number, "a second made line");
            }
            if (!parsed.keys.empty()) {
                throw KeyScriptError(line_number, "the made line comes before the first key");
            }
            std::string why;
            parsed.made_by = parse_made_by(words, why);
            if (!parsed.made_by) {
                throw KeyScriptError(line_number, why);
            }
            continue;
        }
        if (words[0] == "check" || words[0] == "end") {
            const Micros time = recording_line(parsed, words, line_number, last_time);
            last_time = time;
            continue;
        }
        if (words[0] == "clock") {
            if (parsed.clock) {
                throw KeyScriptError(line_number, "a second clock line");
            }
            if (!parsed.keys.empty()) {
                throw KeyScriptError(line_number, "the clock line comes before the first key");
            }
            if (words.size() != 2) {
                throw KeyScriptError(line_number, "clock wants one time of day");
            }
            parsed.clock = parse_time_of_day(words[1]);
            if (!parsed.clock) {
                throw KeyScriptError(
                    line_number,
                    "clock wants seconds since midnight, below 86400, not " + quoted(words[1]));
            }
            continue;
        }
        // Any other first word has to be a time, so a misspelt "clock" is reported as a bad time.
        const std::optional<Micros> time = parse_seconds(words[0]);
        if (!time) {
            throw KeyScriptError(line_number, "bad time " + quoted(words[0]));
        }
        // Equal times are fine: several lines may add keys at the same moment, and they keep the
        // order of the lines.
        if (*time < last_time) {
            throw KeyScriptError(
                line_number, "time " + std::string(words[0]) + " is earlier than the line before");
        }
        if (words.size() == 1) {
            throw KeyScriptError(line_number, "no key after the time");
        }
        // Each word after the time becomes a key of its own at that same time, so "2 up enter"
        // adds two keys in that order.
        for (std::size_t i = 1; i < words.size(); ++i) {
            const auto key = key_code(words[i]);
            if (!key) {
                throw KeyScriptError(line_number, "unknown key name " + quoted(words[i]));
            }
            parsed.keys.emplace_back(*time, key->first, key->second);
        }
        last_time = *time;
    }
    return parsed;
}

std::optional<int> named_key_code(std::string_view name) {
    for (const NamedKey& key : named_keys) {
        if (key.name == name) {
            return key.code;
        }
    }
    return std::nullopt;
}

std::string clock_line(double clock) {
    // Rounded before the range is tested: 86399.9999999 rounds up to a full day and is refused,
    // where testing first would let it through and write a clock line the parser rejects.
    const double micros = std::round(clock * static_cast<double>(micros_per_second));
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(micros >= 0 && micros < 86400.0 * static_cast<double>(micros_per_second))) {
        throw std::invalid_argument("a clock outside the day");
    }
    return "clock " + format_seconds(static_cast<Micros>(micros)) + "\n";
}

std::string key_line(Micros time, int code) {
    if (time < 0 || time > longest_time) {
        throw std::invalid_argument("a key time outside the run");
    }
    // key_name picks the spelling and throws for a code that has none, so no line is returned that
    // parse_key_script could not name.
    return format_seconds(time) + " " + key_name(code) + "\n";
}

}  // namespace kubra::script
