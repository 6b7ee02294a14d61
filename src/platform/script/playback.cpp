// playback.cpp -- the virtual clock and the key buffer of a scripted run
#include "platform/script/playback.h"

#include <algorithm>
#include <utility>

namespace kubra::script {
namespace {

// The watcher of a playback that records nothing.
struct Unwatched final : PlaybackWatcher {};
Unwatched unwatched;

}  // namespace

Playback::Playback(PlaybackSetup setup, PlaybackWatcher* watcher)
    : setup_(std::move(setup)), watcher_(watcher != nullptr ? watcher : &unwatched) {
    enter_keys();
}

int Playback::take_key() {
    keys_announced_ = false;
    if (buffer_empty()) {
        return platform::no_key;
    }
    return setup_.keys[next_taken_++].code();
}

// Waiting keys cut short one wait only: a loop that reads the clock and not the keys (the
// pause after a death, the tone player's queue) must still see time move on while keys wait.
void Playback::wait(Micros until) {
    if (!buffer_empty() && !keys_announced_) {
        keys_announced_ = true;
        return;
    }
    if (until <= now_) {
        return;
    }
    if (next_key_ < setup_.keys.size()) {
        until = std::min(until, setup_.keys[next_key_].time());
    }
    advance_to(until);
    keys_announced_ = !buffer_empty();
}

void Playback::on_service_call() {
    if (setup_.creep) {
        advance_to(now_ + 1);
    }
}

void Playback::advance_to(Micros t) {
    if (t >= setup_.until) {
        now_ = setup_.until;
        watcher_->time_up();
        throw RunStopped{};
    }
    watcher_->clock_moving(t);
    now_ = t;
    enter_keys();
}

void Playback::enter_keys() {
    for (; next_key_ < setup_.keys.size() && setup_.keys[next_key_].time() <= now_; ++next_key_) {
        watcher_->key_entered(setup_.keys[next_key_]);
    }
}

}  // namespace kubra::script
