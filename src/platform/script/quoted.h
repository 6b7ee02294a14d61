// quoted.h -- tokens as messages show them: in quotes, shortened, with control bytes escaped
#pragma once

#include <string>
#include <string_view>

namespace kubra::script {

// The token in double quotes, cut after its first 32 bytes (then "..."), with bytes outside
// printable ASCII written \xNN and the quote and backslash escaped, so that any token gives
// a short line that shows on a terminal as it is: "a\x1b[2J" for a, ESC, [, 2, J.
std::string quoted(std::string_view token);

}  // namespace kubra::script
