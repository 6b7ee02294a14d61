// key_script.h -- key scripts: the timed key presses a headless run replays, read and written
//
// One line per moment (lines end in LF, CR LF or CR): a virtual time in seconds after the start,
// then one or more key names, all entering the key buffer in order at that time. Names are up,
// down, left, right, enter, space and esc; any other printable character stands for itself
// ("8", "q", "#"); code:N is the character with code N (1-255) and scan:N the key without a
// character whose scan code is N (1-255). Times never go down. Blank lines and lines whose first
// non-blank character is "#" are comments. One line "clock SECONDS" before the first key
// line may give the time of day the run starts at, in seconds since midnight (below 86400,
// at most six decimals). A recording adds the lines of recording_lines.h: "made by" before the
// first key, "check" lines among the keys, in order of time, and one "end" line after them all.
// A line holds at most longest_line bytes before its end, a script at
// most longest_script, so that reading never takes more than that much memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script/recording_lines.h"
#include "platform/script/seconds.h"

namespace kubra::script {

constexpr std::size_t longest_line = 4096;
constexpr std::size_t longest_script = 16 * 1024 * 1024;

// How a script spelt a key: by its name (up, enter), as its character (q), or as code:N or
// scan:N. The trace writes each key as its script did.
enum class Spelling : std::uint8_t { named, character, code, scan };

// A key of a script, at its time, in eight bytes: a script of longest_script bytes holds eight
// million keys, which must not take a string each. The time takes 40 bits (longest_time is a
// million seconds), the code 16, the spelling 8.
class ScriptedKey {
  public:
    // Throws std::invalid_argument for a time outside 0 to longest_time, or a code or a
    // spelling that no key of a script has.
    ScriptedKey(Micros time, int code, Spelling spelling);

    Micros time() const { return static_cast<Micros>(bits_ & time_mask); }
    // As Machine::take_key reports it.
    int code() const { return static_cast<int>((bits_ >> code_shift) & code_mask); }
    Spelling spelling() const { return static_cast<Spelling>(bits_ >> spelling_shift); }
    // The key as the script wrote it: "enter", "q", "code:9", "scan:59".
    std::string name() const;

  private:
    static constexpr int code_shift = 40;
    static constexpr int spelling_shift = 56;
    static constexpr std::uint64_t time_mask = (std::uint64_t{1} << code_shift) - 1;
    static constexpr std::uint64_t code_mask = 0xffff;
    std::uint64_t bits_;
};
static_assert(sizeof(ScriptedKey) == 8);
static_assert(longest_time < (Micros{1} << 40));

struct KeyScript {
    std::optional<double> clock;  // from the clock line, if there is one
    std::vector<ScriptedKey> keys;
    std::optional<MadeBy> made_by;
    std::vector<Check> checks;
    std::optional<RunEnd> end;
};

// A line the script cannot hold; what() reads "line 3: unknown key name \"foo\"".
class KeyScriptError : public std::runtime_error {
  public:
    KeyScriptError(int line, const std::string& message);
    int line() const { return line_; }

  private:
    int line_;
};

// Throws KeyScriptError for the first bad line, or the line that goes past longest_script.
KeyScript parse_key_script(std::string_view script);

// A script's text as read, or why it could not be read.
struct ScriptText {
    std::string text;
    int error = 0;  // the errno of the open or read that failed, or 0
};

// The text of a script from an open file (standard input is 0), read no further than just
// past longest_script or a line past longest_line, so that an endless stream (/dev/zero) ends
// at once and the parser names the line. A folder or a closed descriptor is an error.
ScriptText read_key_script(int fd);
// The same from the file at the path.
ScriptText read_key_script_file(const std::string& path);

// The code of one of the seven key names (up, down, left, right, enter, space, esc), or
// nothing: for the window's keys of one's own, which stand for them by the same names.
std::optional<int> named_key_code(std::string_view name);

// The lines a recorder writes, each with its line end; parse_key_script reads them back as
// the same clock (to the microsecond) and the same key. Throws std::invalid_argument for a
// clock outside 0-86400 or a code no key reports.
std::string clock_line(double clock);
std::string key_line(Micros time, int code);

}  // namespace kubra::script
