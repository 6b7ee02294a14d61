// headless_machine.cpp -- the virtual clock, the key buffer and the records of a headless run
#include "platform/headless/headless_machine.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "platform/headless/png.h"
#include "platform/pc_timer.h"
#include "platform/picture/digest.h"

namespace kubra::headless {

namespace {

// The services hand over only the start and end of a tone, so its duration is read back.
double tone_ticks(Micros start, Micros end) {
    return static_cast<double>(platform::tone_periods(end - start)) /
           static_cast<double>(platform::tone_periods_per_tick);
}

Event event_at(EventKind kind, Micros t) {
    Event event;
    event.kind = kind;
    event.t = t;
    return event;
}

std::string frame_path(const std::string& dir, int n) {
    char name[32];
    std::snprintf(name, sizeof name, "/%06d.png", n);
    return dir + name;
}

}  // namespace

// The playback takes the keys over: a script may hold millions of them, and the machine has
// no use for them but through it.
HeadlessMachine::HeadlessMachine(MachineSetup setup, output::OutputFile* trace_out)
    : setup_(std::move(setup)),
      trace_(trace_out, setup_.keep_events),
      playback_(std::move(static_cast<script::PlaybackSetup&>(setup_)), this) {
    if (!setup_.animation.path.empty()) {
        animation_.emplace(setup_.animation, setup_.picture_size);
    }
    std::stable_sort(setup_.shots.begin(), setup_.shots.end(),
                     [](const Shot& a, const Shot& b) { return a.time < b.time; });
}

// The digest is the dearest part of a present: it is taken only when the trace goes
// somewhere, for every page of the run then, so that it can go by the rows changed. The
// picture is kept, row by row as it changes, only while a shot may still need it.
void HeadlessMachine::show_page(const platform::Page& page, const platform::PageRows& changed) {
    ++presents_;
    if (trace_.wanted()) {
        Event event = event_at(EventKind::present, now());
        event.n = presents_;
        event.digest = digester_.digest(page, changed);
        trace_.record(event);
    }
    if (setup_.keep_frames) {
        frames_.push_back({page, static_cast<int>(playback_.keys_taken())});
    }
    if (next_shot_ < setup_.shots.size() || setup_.observer != nullptr) {
        platform::copy_rows(page, changed, shown_);
    }
    if (!setup_.frames_dir.empty()) {
        output::write_file(frame_path(setup_.frames_dir, presents_),
                           encode_png(picture_of(page, setup_.picture_size)));
    }
    if (animation_) {
        animation_->show(page, now());
    }
}

int HeadlessMachine::take_key() {
    const int key = playback_.take_key();
    if (key != platform::no_key && setup_.keep_events) {
        taken_keys_.push_back({key, platform::tick_of(now())});
    }
    return key;
}

void HeadlessMachine::schedule_tone(int hz, Micros start, Micros end) {
    if (setup_.observer != nullptr) {
        setup_.observer->toned(hz);
    }
    Event event = event_at(EventKind::tone, now());
    event.hz = hz;
    event.ticks = tone_ticks(start, end);
    event.start = start;
    event.end = end;
    trace_.record(event);
}

void HeadlessMachine::wait(Micros until) {
    playback_.wait(until);
}

void HeadlessMachine::exit(int status) {
    if (setup_.observer != nullptr) {
        setup_.observer->ended(now(), shown_, std::nullopt);
    }
    Event event = event_at(EventKind::end, now());
    event.status = status;
    trace_.record(event);
    throw ProgramEnded{status};
}

void HeadlessMachine::on_service_call() {
    playback_.on_service_call();
}

void HeadlessMachine::on_print(int row, int column, int colour, std::string_view text) {
    if (setup_.observer != nullptr) {
        setup_.observer->printed(now(), text);
    }
    if (!trace_.wanted()) {
        return;
    }
    Event event = event_at(EventKind::print, now());
    event.row = row;
    event.column = column;
    event.colour = colour;
    event.text = text;
    trace_.record(event);
}

void HeadlessMachine::finish() {
    take_shots_before(std::numeric_limits<Micros>::max());
    if (animation_) {
        animation_->finish(now());
    }
}

void HeadlessMachine::record_stop() {
    trace_.record(event_at(EventKind::stop, now()));
}

void HeadlessMachine::record_failure(const std::string& error) {
    Event event = event_at(EventKind::failed, now());
    event.error = error;
    trace_.record(event);
}

void HeadlessMachine::clock_moving(Micros t) {
    if (setup_.observer != nullptr) {
        setup_.observer->clock_leaving(now(), shown_);
    }
    take_shots_before(t);
    if (animation_ && t > animation_->to()) {
        animation_->finish(animation_->to());
    }
}

// A key's name is made only when the trace goes somewhere.
void HeadlessMachine::key_entered(const script::ScriptedKey& key) {
    if (trace_.wanted()) {
        Event event = event_at(EventKind::key, key.time());
        event.key = key.name();
        trace_.record(event);
    }
}

// To the observer, the run's stop is the player's: the game did not end it.
void HeadlessMachine::time_up() {
    if (setup_.observer != nullptr) {
        setup_.observer->ended(now(), shown_, script::EndHow::cut);
    }
    take_shots_before(now());
    record_stop();
}

// A shot at T shows everything presented up to and including virtual time T, so it is
// taken when the clock is about to move past T.
void HeadlessMachine::take_shots_before(Micros t) {
    for (; next_shot_ < setup_.shots.size() && setup_.shots[next_shot_].time < t; ++next_shot_) {
        output::write_file(setup_.shots[next_shot_].path,
                           encode_png(picture_of(shown_, setup_.picture_size)));
    }
}

}  // namespace kubra::headless
