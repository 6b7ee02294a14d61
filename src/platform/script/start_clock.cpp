// start_clock.cpp -- the time of day a replay starts at, from the script and from beside it
#include "platform/script/start_clock.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/script/seconds.h"

namespace kubra::script {
namespace {

std::string clock_text(double clock) {
    return format_seconds(std::llround(clock * static_cast<double>(micros_per_second)));
}

}  // namespace

std::optional<double> start_clock(std::string_view given_name, std::optional<double> given,
                                  std::optional<double> scripted) {
    if (given && scripted && *given != *scripted) {
        throw std::invalid_argument(std::string(given_name) + " " + clock_text(*given) +
                                    " and the key script's clock " + clock_text(*scripted) +
                                    " differ");
    }
    return scripted ? scripted : given;
}

}  // namespace kubra::script
