// replay_machine.cpp -- the page played from a key script, in real time or at once
#include "platform/web/replay_machine.h"

#include <algorithm>
#include <utility>

#include "platform/web/page_calls.h"

namespace kubra::web {
namespace {

// At once, the browser gets a moment to draw after this much real time of replay.
constexpr double yield_every_ms = 15;
// In real time, the line's time is told every tenth of a second.
constexpr platform::Micros line_every = 100'000;

}  // namespace

ReplayMachine::ReplayMachine(Display& display, bool paced) : display_(display), paced_(paced) {}

void ReplayMachine::start(script::PlaybackSetup setup, script::RunObserver* observer) {
    // Replaces the playback of the run before, so that after a rewind the script plays from its
    // start again.
    playback_.emplace(std::move(setup));
    observer_ = observer;
    if (rewind_to_) {
        // The exchange also clears the request; left set, it would make the next paced wait throw
        // ReplayRewound again. The silence drops tones the abandoned run had scheduled.
        pace_.seek(*std::exchange(rewind_to_, std::nullopt));
        page_silence();
    }
}

platform::Micros ReplayMachine::real_now() const {
    return clock_.now(page_now_micros());
}

// While it seeks, the replay shows nothing until it reaches the time sought.
void ReplayMachine::show_page(const platform::Page& page, const platform::PageRows& changed) {
    // Kept up to date even while seeking, because the observer is given this page and wait
    // presents it whole on arrival.
    platform::copy_rows(page, changed, shown_);
    if (!seeking()) {
        display_.present(page, changed);
    }
}

void ReplayMachine::schedule_tone(int hz, platform::Micros start, platform::Micros end) {
    // The observer hears every tone, including those the speaker is not given.
    if (observer_ != nullptr) {
        observer_->toned(hz);
    }
    if (!paced_ || pace_.sounding()) {
        page_tone(hz, start, end, now());
    }
}

void ReplayMachine::silence() {
    page_silence();
}

void ReplayMachine::on_print(int, int, int, std::string_view text) {
    if (observer_ != nullptr) {
        observer_->printed(now(), text);
    }
}

void ReplayMachine::wait(platform::Micros until) {
    const std::optional<platform::Micros> target = playback_->begin_wait(until);
    if (!target) {
        return;
    }
    if (paced_) {
        pace(*target);
    } else if (const double ms = page_now_ms(); ms - last_yield_ms_ >= yield_every_ms) {
        // A sleep of 0 still lets the browser run. The clock is read again afterwards so that the
        // time spent there does not count towards the next 15 ms.
        page_sleep(0);
        last_yield_ms_ = page_now_ms();
    }
    if (observer_ != nullptr) {
        // Told before end_wait, while now() still gives the time being left and shown_ the page
        // that stood at it.
        observer_->clock_leaving(now(), shown_);
    }
    try {
        playback_->end_wait(*target);
    } catch (const script::RunStopped&) {
        if (observer_ != nullptr) {
            observer_->ended(now(), shown_, script::EndHow::cut);
        }
        // Passed on so that it unwinds the game and reaches the caller that started the run.
        throw;
    }
    // On reaching the time sought, the pace is tied to real time again. All rows are presented,
    // since show_page held back the changes made on the way.
    if (pace_.sought(now())) {
        pace_.resume(now(), real_now());
        display_.present(shown_, platform::PageRows::all());
    }
}

// Sleeps until the target is due at the replay's speed, or the player steers it.
void ReplayMachine::pace(platform::Micros target) {
    // A seek runs through its waits without sleeping, so a stop asked for meanwhile takes effect
    // at the first paced wait after it.
    if (seeking()) {
        return;
    }
    for (;;) {
        show_line("");
        // Worked out afresh on each pass, since a key handled during the sleep may have changed
        // the speed or the pause.
        const platform::Micros due = pace_.real_due(target);
        const platform::Micros left = due - real_now();
        // control only sets these flags; the throw happens here, on the game's own stack, where it
        // can unwind the run. Both are tested before the pause, so a held replay can still be
        // rewound or stopped.
        if (rewind_to_) {
            throw ReplayRewound{};
        }
        if (stop_) {
            throw ReplayStopped{};
        }
        if (left <= 0 && !clock_.paused()) {
            return;
        }
        // With 250,000 microseconds left, the sleeps are about 100, 100 and 50 ms, and the line is
        // refreshed between them. While paused, the sleep is an hour long and relies on being
        // woken.
        page_sleep(
            static_cast<double>(clock_.paused() ? 3'600'000'000 : std::min(left, line_every)) /
            1000.0);
    }
}

void ReplayMachine::exit(int status) {
    if (observer_ != nullptr) {
        observer_->ended(now(), shown_, std::nullopt);
    }
    throw script::ProgramEnded{status};
}

void ReplayMachine::control(Control control) {
    switch (control) {
        case Control::pause:
            clock_.set_paused(!clock_.paused(), page_now_micros());
            display_.set_paused(clock_.paused());
            break;
        case Control::faster:
            pace_.faster(now(), real_now());
            // Tones already handed to the page were scheduled before the change of speed.
            page_silence();
            break;
        case Control::back:
            // Ignored during a seek, when now() is not yet the time the player asked to see.
            if (!seeking()) {
                rewind_to_ = script::ReplayPace::back_from(now());
            }
            break;
        case Control::stop:
            stop_ = true;
            break;
    }
}

void ReplayMachine::show_line(const std::string& outcome) {
    std::string line = pace_.line(now(), outcome);
    // The page is called only when the text differs from the last line sent, as pace asks on every
    // pass.
    if (line != line_) {
        line_ = std::move(line);
        page_replay_line(line_);
    }
}

}  // namespace kubra::web
