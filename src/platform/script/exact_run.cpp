// exact_run.cpp -- the game's clock and keys in a recording or a replay: as on the headless machine
#include "platform/script/exact_run.h"

#include <algorithm>
#include <utility>

namespace kubra::script {

ExactRun ExactRun::recording(KeyEntered on_key) {
    ExactRun run;
    run.on_key_ = std::move(on_key);
    return run;
}

ExactRun ExactRun::replay(std::vector<ScriptedKey> keys, platform::Micros until) {
    ExactRun run;
    PlaybackSetup setup;
    setup.keys = std::move(keys);
    setup.until = until;
    run.replay_.emplace(std::move(setup));
    return run;
}

int ExactRun::take_key() {
    return replay_ ? replay_->take_key() : buffer_.take();
}

void ExactRun::arrive(int key) {
    // Lost at once when the buffer is full, as on a PC, and so no wake-up for a wait that the
    // replay would not see.
    if (!replay_) {
        buffer_.hold(key);
    }
}

std::optional<platform::Micros> ExactRun::begin_wait(platform::Micros until) {
    if (replay_) {
        return replay_->begin_wait(until);
    }
    if (buffer_.wait_ends_at_once() || until <= now_) {
        return std::nullopt;
    }
    return until;
}

void ExactRun::end_wait(platform::Micros target, platform::Micros real_now) {
    if (replay_) {
        replay_->end_wait(target);
        return;
    }
    if (!buffer_.holding()) {
        now_ = target;
    } else {
        // The keys enter when they woke the wait, at a time after the last wait's end, so
        // that a replay takes them in at this wait and not the one before.
        now_ = std::clamp(real_now, now_ + 1, target);
        buffer_.let_in([this](int key) { on_key_(now_, key); });
    }
    buffer_.wait_ran();
}

}  // namespace kubra::script
