// recorder.cpp -- the lines of a recording, written as the run goes
#include "platform/script/recorder.h"

#include <utility>

#include "platform/picture/digest.h"
#include "platform/script/key_script.h"

namespace kubra::script {

// Turns the events of a run into text lines handed to the write callback. Texts and tones write
// nothing themselves: they feed watch_, which later tells clock_leaving when a level has started
// and ended how the game finished and what was won. Checks written by either restart the interval,
// while cut_lines changes no state.
Recorder::Recorder(MadeBy made_by, Write write)
    : made_by_(std::move(made_by)), write_(std::move(write)) {}

void Recorder::start(double clock) {
    write_(made_by_line(made_by_));
    write_(clock_line(clock));
}

void Recorder::key_entered(Micros time, int code) {
    write_(key_line(time, code));
}

void Recorder::printed(Micros time, std::string_view text) {
    watch_.printed(time, text);
}

void Recorder::toned(int hz) {
    watch_.toned(hz);
}

void Recorder::clock_leaving(Micros time, const platform::Page& shown) {
    // take_level_start clears its flag, so it stands first: skipped by the short circuit, it would
    // cause a second check at the next move.
    if (watch_.take_level_start() || time - last_check_ >= check_every) {
        check(time, shown);
    }
}

void Recorder::ended(Micros time, const platform::Page& shown, std::optional<EndHow> cut) {
    if (over_) {
        return;
    }
    check(time, shown);
    over_ = true;
    write_(end_line({time, cut.value_or(watch_.game_end()), watch_.won(), 0}));
}

std::string Recorder::cut_lines(Micros time, const platform::Page& shown) const {
    return check_line(time, picture::page_digest(shown)) +
           end_line({time, EndHow::cut, watch_.won(), 0});
}

void Recorder::check(Micros time, const platform::Page& shown) {
    last_check_ = time;
    write_(check_line(time, picture::page_digest(shown)));
}

}  // namespace kubra::script
