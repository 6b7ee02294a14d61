// sdl_machine.h -- the desktop machine: a window, the keyboard, the audio device and the clock
#pragma once

#include <SDL_events.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/keys/key_buffer.h"
#include "platform/machine.h"
#include "platform/script/exact_run.h"
#include "platform/script/replay_pace.h"
#include "platform/script/run_watch.h"
#include "platform/sdl/clock.h"
#include "platform/sdl/gamepads.h"
#include "platform/sdl/screen.h"
#include "platform/sdl/settings.h"
#include "platform/sdl/tone_player.h"
#ifndef _WIN32
#include "platform/sdl/x11_wakeup.h"
#endif

namespace kubra::sdl {

// Thrown by a replay's wait when the player goes back (Left): the game is played again from
// its start, on the virtual clock up to the time sought (SdlMachine::rewind).
struct ReplayRewound {};

class SdlMachine final : public platform::Machine {
  public:
    SdlMachine();

    double start_time_of_day() override;
    platform::Micros now() override;
    void show_page(const platform::Page& page, const platform::PageRows& changed) override;
    int take_key() override;
    void schedule_tone(int hz, platform::Micros start, platform::Micros end) override;
    void silence() override;
    void wait(platform::Micros until) override;
    [[noreturn]] void exit(int status) override;
    void on_print(int row, int column, int colour, std::string_view text) override;

    // Makes this run a recording or a replay, with the time of day it starts at. Called
    // before the game starts. In a replay the keyboard only steers it: Space pauses, Right
    // doubles the speed, Left goes back ten seconds, Esc closes.
    void run_exactly(script::ExactRun run, double start_time_of_day);

    // The speaker's loudness, 0 to 100; F9 mutes it and sounds it again, in play and in a
    // replay, and the game never sees the key. Neither moves a tone.
    void set_volume(int percent) { tones_.set_volume(percent); }

    // Keys of one's own: a press of a bound key gives the game the key it stands for, in
    // play and in a recording, which so holds the game's keys and replays anywhere.
    void bind_keys(std::vector<KeyBinding> keys) { bindings_ = std::move(keys); }

    // Tells `observer` what the run shows and how it ends: a recording's recorder, a replay's
    // verifier, whose `outcome` the replay's line shows at the end. Called before the game
    // starts, and again after a rewind.
    void observe(script::RunObserver* observer, std::function<std::string()> outcome = {});

    // After ReplayRewound: the replay starts again with `run`, without waiting or drawing, up
    // to the time the player went back to.
    void rewind(script::ExactRun run);

    // Called by exit, once, before the window and the sound close, with the status the program
    // is to end with; gives the status it ends with. The program ends through exit however
    // the game ends (its own end, a closed window, SIGINT or SIGTERM): a recording is given
    // its name there.
    using ExitHook = std::function<int(int status)>;
    void set_exit_hook(ExitHook hook) { exit_hook_ = std::move(hook); }

    // For tests: called with every page the game presents and the game's time then, before
    // the page is drawn.
    using PageHook = void (*)(void* context, platform::Micros time, const platform::Page& page);
    void set_page_hook(PageHook hook, void* context) {
        page_hook_ = hook;
        page_context_ = context;
    }

    // For tests: see Gamepads::set_virtual_device.
    void set_virtual_controller_device(int file) { gamepads_.set_virtual_device(file); }

    // How the window lays its picture out (--scale). Called before the game starts.
    void set_scale(picture::ScaleMode mode) { screen_.set_scale(mode); }

    // For measurements: see Screen::set_picture_hook.
    void set_picture_hook(Screen::PictureHook hook, void* context) {
        screen_.set_picture_hook(hook, context);
    }

  private:
    // Takes the events that came and the controllers' keys; take_events_if_any asks SDL for
    // the events only if any came, where it can tell (on X11).
    void take_events();
    void take_events_if_any();
    void take_controller_keys();
    void handle(const SDL_Event& event);
    void handle_window(const SDL_WindowEvent& event);
    void push_key(int key);
    void draw_if_due(platform::Micros time);
    void draw_pending();
    void set_paused(bool paused);
    void sit_out_pause();
    void wait_exactly(platform::Micros until);
    void sleep_until(platform::Micros until);
    void sleep_for_events(platform::Micros left);
    void control_replay(const SDL_Keysym& keysym);
    void pace_replay(platform::Micros target);
    [[noreturn]] void end_replay();
    void hold_outcome();
    void wait_point(platform::Micros until);
    void show_replay_line();
    bool seeking() const { return exact_ && pace_.seeking(exact_->now()); }

    Clock clock_;
    Screen screen_;
#ifndef _WIN32
    std::optional<X11Wakeup> x11_;  // none: the machine waits through SDL
#endif
    platform::Micros looked_at_ = 0;  // when SDL was last asked for events
    TonePlayer tones_;
    Gamepads gamepads_;  // feed the same key buffer as the keyboard
    keys::KeyBuffer keys_;
    // A key press that reported a key of its own (the keypad's digits) also brings the
    // same character as text input; that text must not count twice.
    bool drop_text_ = false;
    std::vector<KeyBinding> bindings_;

    // The game often presents several pages within microseconds (one per enemy of a
    // patrol step); only the last of them is drawn, when the game next polls a key or
    // waits, which it does right after: a picture costs a round trip to the X server. A
    // page is drawn sooner only when a display refresh has passed since the first page
    // that waits, so that none waits longer than that.
    platform::Page latest_{};
    platform::PageRows unshown_;  // the rows changed since the window was last given a page
    bool pending_ = false;
    platform::Micros pending_since_ = 0;

    // Without the keyboard focus the game stands still: its clock, its sound, its keys.
    bool paused_ = false;

    // A recording or a replay, and a replay the player has paused.
    std::optional<script::ExactRun> exact_;
    std::optional<double> exact_start_;
    bool held_ = false;

    // What the run shows, told as it goes; how the player ended it, if the player did.
    script::RunObserver* observer_ = nullptr;
    std::function<std::string()> outcome_;
    std::optional<script::EndHow> player_end_;
    bool in_wait_ = false;
    bool replay_stopped_ = false;
    // A replay's speed and seek, a rewind asked for, and a change that ends the replay's sleep.
    script::ReplayPace pace_;
    std::optional<platform::Micros> rewind_to_;
    bool replan_ = false;
    std::string replay_line_;

    PageHook page_hook_ = nullptr;
    void* page_context_ = nullptr;
    ExitHook exit_hook_;
};

}  // namespace kubra::sdl
