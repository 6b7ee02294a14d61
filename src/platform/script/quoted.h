// quoted.h -- tokens and names as messages show them, with control bytes escaped
#pragma once

#include <string>
#include <string_view>

namespace kubra::script {

// The token in double quotes, cut after its first 32 bytes (then "..."), with bytes outside
// printable ASCII written \xNN and the quote and backslash escaped, so that any token gives
// a short line that shows on a terminal as it is: "a\x1b[2J" for a, ESC, [, 2, J.
std::string quoted(std::string_view token);

// The whole text by the same escapes, without quotes (a quote stays as it is): for the paths
// and names a message shows as they are, "cannot write a\x1b[2J.png: ...".
std::string escaped(std::string_view text);

}  // namespace kubra::script
