// watched_run.h -- one run of the game on the headless machine, the play watch over it
#pragma once

#include <functional>
#include <string>

#include "platform/machine.h"
#include "play_watch.h"

namespace kubra::soak {

struct WatchedRun {
    platform::Micros end_time = 0;
    bool ended = false;  // by the game, not at `until`
    std::string broken;  // the first rule broken, empty when every rule held
    WatchCounts counts;
};

// For the watch's own tests: called with a copy of each picture before the watch sees it,
// with the game's state and the watch; it may change the copy or the state.
using BeforeWatch = std::function<void(platform::Page&, GameState&, const PlayWatch&)>;

// Plays the key script, which gives its start time in its clock line (43200 without one),
// until the game ends, `until` is reached or a rule is broken.
WatchedRun run_watched(const std::string& script, platform::Micros until,
                       const BeforeWatch& before_watch = {});

}  // namespace kubra::soak
