// soak_case.h -- one seed's run: the time of day it starts at and the key script it plays
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/script/seconds.h"

namespace kubra::soak {

struct SoakCase {
    std::uint64_t seed = 0;
    double clock = 0;    // seconds since midnight, in hundredths
    bool route = false;  // begins with the route that wins level one
    std::string script;  // a key script, as kubra-headless --keys reads it
};

// Every third seed starts shortly before midnight, so that the clock wraps during play; every
// second one, given a route, plays it first and then plays on from level two's set-up.
// The keys come at random moments up to `until`, mostly moves, with Enter and Space to get
// through the menus, a rare Esc, and now and then a key without a meaning.
SoakCase make_case(std::uint64_t seed, platform::Micros until, std::string_view route);

}  // namespace kubra::soak
