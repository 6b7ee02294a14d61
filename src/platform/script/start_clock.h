// start_clock.h -- the time of day a replay starts at: its key script's clock line, or one given
// beside the script
#pragma once

#include <optional>
#include <string_view>

namespace kubra::script {

// The script's clock line, else the clock given beside the script (kubra-headless's --clock,
// the page's clock parameter); nothing when neither gives one, and the machine starts at noon.
// Given by both, they must agree, or std::invalid_argument names the first by `given_name`:
// "--clock 4000.000000 and the key script's clock 30000.000000 differ".
std::optional<double> start_clock(std::string_view given_name, std::optional<double> given,
                                  std::optional<double> scripted);

}  // namespace kubra::script
