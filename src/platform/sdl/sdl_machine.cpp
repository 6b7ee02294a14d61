// sdl_machine.cpp -- the desktop machine: a window, the keyboard, the audio device and the clock
#include "platform/sdl/sdl_machine.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <thread>
#include <utility>

#include "platform/pc_keys.h"
#include "platform/pc_timer.h"
#include "platform/sdl/key_map.h"
#include "platform/sdl/window_keys.h"

namespace kubra::sdl {
namespace {

// The sleep of a pause, which only an event ends.
constexpr platform::Micros forever = std::numeric_limits<platform::Micros>::max();

}  // namespace

SdlMachine::SdlMachine() : tones_(clock_) {
#ifndef _WIN32
    x11_ = X11Wakeup::of(screen_.window());
    if (x11_) {
        gamepads_.watch_devices();
    }
#endif
    SDL_StartTextInput();
}

void SdlMachine::run_exactly(script::ExactRun run, double start_time_of_day) {
    exact_ = std::move(run);
    exact_start_ = start_time_of_day;
    if (exact_->replaying()) {
        screen_.make_room_for_status_line();
    }
}

void SdlMachine::observe(script::RunObserver* observer, std::function<std::string()> outcome) {
    observer_ = observer;
    outcome_ = std::move(outcome);
}

void SdlMachine::rewind(script::ExactRun run) {
    const platform::Micros target = rewind_to_.value_or(0);
    exact_ = std::move(run);
    rewind_to_.reset();
    pace_.seek(target);
    tones_.silence();
}

double SdlMachine::start_time_of_day() {
    return exact_start_ ? *exact_start_ : clock_.start_time_of_day();
}

platform::Micros SdlMachine::now() {
    if (seeking()) {
        return exact_->now();
    }
    const platform::Micros time = clock_.now();
    draw_if_due(time);
    return exact_ ? exact_->now() : time;
}

void SdlMachine::show_page(const platform::Page& page, const platform::PageRows& changed) {
    if (page_hook_ != nullptr) {
        page_hook_(page_context_, exact_ ? exact_->now() : clock_.now(), page);
    }
    const platform::Micros now = clock_.now();
    if (!pending_) {
        pending_since_ = now;
    }
    platform::copy_rows(page, changed, latest_);
    unshown_ |= changed;
    pending_ = true;
    if (!seeking()) {
        draw_if_due(now);
    }
}

int SdlMachine::take_key() {
    // A replay's seek runs the game as fast as it goes: it takes events at its waits only.
    if (seeking()) {
        return exact_->take_key();
    }
    // The game polls keys while it spins between waits, so events are taken here too.
    take_events_if_any();
    sit_out_pause();
    // A key poll, like a wait, comes right after a burst of pages: the last is shown now.
    draw_pending();
    return exact_ ? exact_->take_key() : keys_.take();
}

// A replay sounds only in real time, where the game's time stands at a fixed distance from
// the machine's clock.
void SdlMachine::schedule_tone(int hz, platform::Micros start, platform::Micros end) {
    if (observer_ != nullptr) {
        observer_->toned(hz);
    }
    if (exact_ && exact_->replaying()) {
        if (pace_.sounding()) {
            const platform::Micros shift = pace_.real_due(start) - start;
            tones_.schedule(hz, start + shift, end + shift);
        }
        return;
    }
    tones_.schedule(hz, start, end);
}

void SdlMachine::silence() {
    tones_.silence();
}

void SdlMachine::wait(platform::Micros until) {
    in_wait_ = true;
    wait_point(until);
    in_wait_ = false;
}

void SdlMachine::wait_point(platform::Micros until) {
    if (seeking()) {
        wait_exactly(until);
        return;
    }
    // The game waits microseconds after a burst of pages: the last of them is shown now.
    draw_pending();
    tones_.rest_if_idle();
    if (exact_) {
        wait_exactly(until);
        return;
    }
    sleep_until(until);
}

// The wait of a recording or a replay: the game's clock moves to its end and no further, and
// keys enter the buffer only here (see script::ExactRun).
//
// A close of the window during a recording ends the game at a wait that moves the clock, as
// the replay stops there: the pages the game presents before it are in both.
void SdlMachine::wait_exactly(platform::Micros until) {
    const std::optional<platform::Micros> target = exact_->begin_wait(until);
    if (!target) {
        return;
    }
    if (player_end_ && !exact_->replaying()) {
        exit(0);
    }
    if (exact_->replaying()) {
        pace_replay(*target);
    } else {
        sleep_until(*target);
    }
    if (observer_ != nullptr) {
        observer_->clock_leaving(exact_->now(), latest_);
    }
    try {
        exact_->end_wait(*target, clock_.now());
    } catch (const script::RunStopped&) {
        end_replay();
    }
    if (pace_.sought(exact_->now())) {
        pace_.resume(exact_->now(), clock_.now());
        draw_pending();
    }
}

// A replay's wait: none while it seeks; else until the real time the target is due at its
// speed, the line's time told every tenth of a second.
void SdlMachine::pace_replay(platform::Micros target) {
    constexpr platform::Micros line_every = 100'000;
    if (seeking()) {
        return;
    }
    for (;;) {
        replan_ = false;
        show_replay_line();
        const platform::Micros due = pace_.real_due(target);
        sleep_until(std::min(due, clock_.now() + line_every));
        if (rewind_to_) {
            throw ReplayRewound{};
        }
        if (!replan_ && clock_.now() >= due) {
            return;
        }
    }
}

// The replay has reached its recording's end without the game ending it.
void SdlMachine::end_replay() {
    replay_stopped_ = true;
    exit(0);
}

void SdlMachine::hold_outcome() {
    constexpr platform::Micros shown_for = 2'000'000;
    draw_pending();
    show_replay_line();
    sleep_until(clock_.now() + shown_for);
}

void SdlMachine::show_replay_line() {
    std::string line = pace_.line(exact_->now(), outcome_ ? outcome_() : "");
    if (line != replay_line_) {
        replay_line_ = std::move(line);
        screen_.set_status_line(replay_line_);
    }
}

// Sleeps until the machine's clock reaches `until` or a key arrives, reading the events and
// the controllers meanwhile; a key from one ends it.
void SdlMachine::sleep_until(platform::Micros until) {
    // Only a key that arrives during the wait ends it early: a loop that waits for the
    // clock while a key lies in the buffer must still sleep. A recording or a replay holds
    // its keys apart until the wait ends.
    const std::uint64_t entered_before = keys_.keys_entered();
    take_events_if_any();
    for (;;) {
        sit_out_pause();
        if (replan_ || (exact_ ? exact_->keys_arrived() : keys_.keys_entered() != entered_before)) {
            return;
        }
        const platform::Micros now = clock_.now();
        if (until <= now) {
            return;
        }
        const platform::Micros left = std::min(until, gamepads_.next_update()) - now;
        if (left <= 0) {
            take_events();
            continue;
        }
        sleep_for_events(left);
    }
}

// Sleeps for at most `left` microseconds of the machine's clock, less if an event comes; the
// events that came are taken.
void SdlMachine::sleep_for_events(platform::Micros left) {
    // The next tone of a chain must be queued within the last period (1.7 ms) of the one
    // sounding, so the wait must not end late.
#ifndef _WIN32
    if (x11_) {
        std::vector<int> devices;
        gamepads_.devices(devices);
        if (x11_->sleep(left, devices)) {
            gamepads_.stir();
        }
        take_events();
        return;
    }
#endif
    // SDL waits for events in whole milliseconds: they are waited for rounded down, and the
    // rest of a millisecond is slept.
    if (left < 1000) {
        std::this_thread::sleep_for(std::chrono::microseconds(left));
        return;
    }
    const auto timeout = static_cast<int>(std::min<platform::Micros>(left / 1000, INT_MAX));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout) != 0) {
        handle(event);
        take_events();
    }
}

void SdlMachine::exit(int status) {
    // The run's end for the observer: the game's, or the player's; a replay the player stops
    // is not held to its recording. A replay shows its outcome a moment before it closes.
    if (script::RunObserver* observer = std::exchange(observer_, nullptr)) {
        const bool replaying = exact_->replaying();
        if (!replaying || !player_end_) {
            observer->ended(exact_->now(), latest_,
                            replay_stopped_ ? std::optional{script::EndHow::cut} : player_end_);
        }
        if (replaying && !player_end_) {
            hold_outcome();
        }
    }
    if (exit_hook_) {
        status = std::exchange(exit_hook_, nullptr)(status);
    }
    tones_.close();
    screen_.close();
    SDL_Quit();
    std::exit(status);
}

void SdlMachine::on_print(int, int, int, std::string_view text) {
    if (observer_ != nullptr) {
        observer_->printed(exact_->now(), text);
    }
}

// On X11 the game's key polls and the start of a wait look at the connection before they
// ask SDL, and not at all within a millisecond of the last look: at rest in a level the game
// polls twice a tick, just after its wait has looked, and SDL's look reads the connection two
// or three times. An event that comes meanwhile wakes the next wait at once. SDL is still
// asked after each sleep, and once a tick however the game goes (the spinning build never
// sleeps): it also turns SIGINT and SIGTERM into a close of the window then, and reads SDL's
// own controllers.
void SdlMachine::take_events_if_any() {
#ifndef _WIN32
    constexpr platform::Micros look_every = 1000;
    constexpr platform::Micros ask_every = platform::tick_start(1);
    if (x11_) {
        const platform::Micros since = clock_.now() - looked_at_;
        if (since < look_every || (since < ask_every && !x11_->events_waiting())) {
            take_controller_keys();
            return;
        }
    }
#endif
    take_events();
}

void SdlMachine::take_events() {
    looked_at_ = clock_.now();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle(event);
    }
    take_controller_keys();
}

void SdlMachine::take_controller_keys() {
    // A controller's keys count only in play, as the keyboard's do.
    std::vector<int> pad_keys;
    gamepads_.update(clock_.now(), pad_keys);
    if (!paused_) {
        for (const int key : pad_keys) {
            push_key(key);
        }
    }
}

void SdlMachine::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // Closing the window ends the game as leaving it does; a recording ends at the
            // next wait that moves the clock (wait_exactly).
            player_end_ =
                exact_ && exact_->replaying() ? script::EndHow::cut : script::EndHow::closed;
            if (exact_ && !exact_->replaying() && !in_wait_) {
                break;
            }
            exit(0);
        case SDL_KEYDOWN: {
            if (exact_ && exact_->replaying()) {
                if (event.key.repeat == 0) {
                    control_replay(event.key.keysym);
                }
                break;
            }
            if (paused_) {
                break;
            }
            if (toggles_full_screen(event.key.keysym)) {
                if (event.key.repeat == 0) {
                    screen_.toggle_full_screen();
                }
                drop_text_ = true;
                break;
            }
            if (toggles_mute(event.key.keysym)) {
                if (event.key.repeat == 0) {
                    tones_.set_muted(!tones_.muted());
                }
                drop_text_ = true;
                break;
            }
            const int bound = bound_key(bindings_, event.key.keysym.scancode);
            const int key = bound != platform::no_key ? bound : pc_key(event.key.keysym);
            drop_text_ = key != platform::no_key;
            push_key(key);
            break;
        }
        case SDL_TEXTINPUT:
            if (drop_text_ || paused_ || (exact_ && exact_->replaying())) {
                drop_text_ = false;
                break;
            }
            for (const int key : platform::pc_text_keys(event.text.text)) {
                push_key(key);
            }
            break;
        case SDL_WINDOWEVENT:
            handle_window(event.window);
            break;
        default:
            break;
    }
}

void SdlMachine::handle_window(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            set_paused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            set_paused(held_);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            screen_.resized();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            screen_.redraw();
            break;
        default:
            break;
    }
}

// In a replay the keys pause and close it, and switch the full screen and the mute as ever.
void SdlMachine::control_replay(const SDL_Keysym& keysym) {
    if (toggles_full_screen(keysym)) {
        screen_.toggle_full_screen();
    } else if (toggles_mute(keysym)) {
        tones_.set_muted(!tones_.muted());
    } else if (keysym.sym == SDLK_ESCAPE) {
        player_end_ = script::EndHow::cut;
        exit(0);
    } else if (keysym.sym == SDLK_SPACE) {
        held_ = !held_;
        set_paused(held_);
    } else if (keysym.sym == SDLK_RIGHT) {
        pace_.faster(exact_->now(), clock_.now());
        tones_.silence();
        replan_ = true;
    } else if (keysym.sym == SDLK_LEFT && !seeking()) {
        rewind_to_ = script::ReplayPace::back_from(exact_->now());
        replan_ = true;
    }
}

void SdlMachine::push_key(int key) {
    if (exact_) {
        exact_->arrive(key);
    } else {
        keys_.put(key);
    }
}

void SdlMachine::draw_if_due(platform::Micros time) {
    if (pending_ && time - pending_since_ >= screen_.refresh_interval()) {
        draw_pending();
    }
}

void SdlMachine::draw_pending() {
    if (pending_ && !seeking()) {
        screen_.show(latest_, unshown_);
        unshown_.clear();
        pending_ = false;
    }
}

void SdlMachine::set_paused(bool paused) {
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    if (paused) {
        draw_pending();
    }
    clock_.set_paused(paused);
    tones_.set_paused(paused);
    gamepads_.release();
    screen_.set_paused(paused);
}

void SdlMachine::sit_out_pause() {
    // The game is held here, in its wait or its key poll, and sees nothing of the pause.
    while (paused_ && !player_end_) {
        sleep_for_events(forever);
    }
}

}  // namespace kubra::sdl
