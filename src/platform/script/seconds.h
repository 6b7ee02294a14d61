// seconds.h -- virtual times and times of day as command lines, key scripts and traces write them
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "platform/pc_timer.h"

namespace kubra::script {

using platform::Micros;

using platform::micros_per_second;

// The longest time a script or a command line may give: a million seconds, beyond any game.
constexpr Micros longest_time = 1'000'000 * micros_per_second;

// Reads decimal seconds such as "12", "0.5" or "3.25": not negative, at most six decimals
// (the virtual clock counts microseconds), at most longest_time. Anything else gives nullopt.
std::optional<Micros> parse_seconds(std::string_view text);

// Reads a time of day in seconds since midnight by the same rules, below 86400 ("43200.5").
std::optional<double> parse_time_of_day(std::string_view text);

// Writes seconds with all six decimals, "12.500000", so that traces compare byte for byte.
std::string format_seconds(Micros t);

// Room for the longest time format_seconds writes: thirteen digits of whole seconds, the
// point and six decimals.
constexpr std::size_t seconds_chars = 20;

// Writes format_seconds(t) at `out`, which has room for seconds_chars, and returns its end;
// t is not negative. The trace writes its times this way, without a string for each.
char* write_seconds(char* out, Micros t);

// The clock tick in which a virtual time falls.
using platform::tick_of;

}  // namespace kubra::script
