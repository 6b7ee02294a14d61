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

// The wait rule hears of every call, even one that finds the buffer empty.
int Playback::take_key() {
    waits_.key_taken();
    if (buffer_empty()) {
        return platform::no_key;
    }
    return setup_.keys[next_taken_++].code();
}

void Playback::wait(Micros until) {
    if (const std::optional<Micros> target = begin_wait(until)) {
        end_wait(*target);
    }
}

std::optional<Micros> Playback::begin_wait(Micros until) {
    // The buffer state is passed in because waiting keys can cut a wait short. A time already
    // reached gives no wait, so the clock cannot go back.
    if (waits_.ends_at_once(!buffer_empty()) || until <= now_) {
        return std::nullopt;
    }
    if (next_key_ < setup_.keys.size()) {
        // This key is later than now_, since enter_keys has already passed the due ones.
        return std::min(until, setup_.keys[next_key_].time());
    }
    return until;
}

void Playback::end_wait(Micros target) {
    advance_to(target);
    waits_.wait_ran(!buffer_empty());
}

void Playback::on_service_call() {
    if (setup_.creep) {
        advance_to(now_ + 1);
    }
}

void Playback::advance_to(Micros t) {
    // A target equal to the end time also stops the run: neither clock_moving nor the keys due
    // then reach the watcher.
    if (t >= setup_.until) {
        now_ = setup_.until;
        watcher_->time_up();
        throw RunStopped{};
    }
    // Told before now_ changes, so now() still gives the time being left.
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
