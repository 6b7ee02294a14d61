// exact_run.cpp -- the game's clock and keys in a recording or a replay: as on the headless machine
#include "platform/sdl/exact_run.h"

#include <algorithm>
#include <utility>

namespace kubra::sdl {

ExactRun ExactRun::recording(KeyEntered on_key) {
    ExactRun run;
    run.on_key_ = std::move(on_key);
    return run;
}

ExactRun ExactRun::replay(std::vector<script::ScriptedKey> keys) {
    ExactRun run;
    run.replaying_ = true;
    run.script_ = std::move(keys);
    // Keys at time 0 are in the buffer from the start.
    run.end_wait(0, 0);
    run.announced_ = false;
    return run;
}

int ExactRun::take_key() {
    announced_ = false;
    if (buffer_.empty()) {
        return platform::no_key;
    }
    const int key = buffer_.front();
    buffer_.pop_front();
    return key;
}

void ExactRun::arrive(int key) {
    // Lost at once, as on a PC, and so no wake-up for a wait that the replay would not see.
    if (!replaying_ && key != platform::no_key &&
        buffer_.size() + arrived_.size() < key_buffer_size) {
        arrived_.push_back(key);
    }
}

std::optional<platform::Micros> ExactRun::begin_wait(platform::Micros until) {
    if (!buffer_.empty() && !announced_) {
        announced_ = true;
        return std::nullopt;
    }
    if (until <= now_) {
        return std::nullopt;
    }
    if (replaying_ && next_ < script_.size()) {
        return std::min(until, script_[next_].time());
    }
    return until;
}

void ExactRun::end_wait(platform::Micros target, platform::Micros real_now) {
    if (replaying_) {
        now_ = target;
        for (; next_ < script_.size() && script_[next_].time() <= now_; ++next_) {
            buffer_.push_back(script_[next_].code());
        }
    } else if (arrived_.empty()) {
        now_ = target;
    } else {
        // The keys enter when they woke the wait, at a time after the last wait's end, so
        // that a replay takes them in at this wait and not the one before.
        now_ = std::clamp(real_now, now_ + 1, target);
        for (; !arrived_.empty(); arrived_.pop_front()) {
            buffer_.push_back(arrived_.front());
            on_key_(now_, arrived_.front());
        }
    }
    announced_ = !buffer_.empty();
}

}  // namespace kubra::sdl
