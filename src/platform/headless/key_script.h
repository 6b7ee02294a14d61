// key_script.h -- the scripted key presses of a headless run
//
// One line per moment: a virtual time in seconds after the start, then one or more key
// names, all entering the key buffer in order at that time. Names are up, down, left,
// right, enter, space and esc; any other printable character stands for itself ("8", "q",
// "#"). Times never go down. Blank lines and lines whose first non-blank character is "#"
// are comments.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/seconds.h"

namespace kubra::headless {

struct ScriptedKey {
    Micros time = 0;
    int code = platform::no_key;  // as Machine::take_key reports it
    std::string name;             // as the script wrote it
};

// A line the script cannot hold; what() reads "line 3: unknown key name \"foo\"".
class KeyScriptError : public std::runtime_error {
  public:
    KeyScriptError(int line, const std::string& message);
    int line() const { return line_; }

  private:
    int line_;
};

// Throws KeyScriptError for the first bad line.
std::vector<ScriptedKey> parse_key_script(std::string_view script);

}  // namespace kubra::headless
