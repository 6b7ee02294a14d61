// page_calls.h -- what the machine asks of the page around it (page.js), and what the page
// calls back
//
// The page owns the canvas, the keyboard events, the audio clock and the timers; the machine
// owns the game's state. Only this pair of files knows that a browser is there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/machine.h"

namespace kubra::web {

// Local time of day in seconds since midnight, with the fraction.
double page_time_of_day();

// Milliseconds on the page's steady clock (performance.now).
double page_now_ms();

// The same clock in whole microseconds, as the machines' pausable clocks read it.
platform::Micros page_now_micros();

// Yields to the browser for about `ms` milliseconds; a key or a change of pause ends it early.
void page_sleep(double ms);

// Asks for an animation frame, in which the page calls kubra_draw; one at most is pending.
void page_request_draw();

// Tells the page the digest of each page presented (as a trace writes it), for its tests.
void page_presented(std::uint64_t digest);

// Tells the page the size of the picture, centred on the canvas, in the canvas's pixels, each
// time it changes: the page places its controls by it.
void page_framed(int width, int height);

// Puts the picture the machine drew (RGBA, row by row) on the canvas.
void page_put_picture(const std::uint32_t* pixels, int width, int height);

// A square wave of hz from `start` to `end`, machine times, told at machine time `now`.
void page_tone(int hz, platform::Micros start, platform::Micros end, platform::Micros now);

// Silences the speaker at once and drops every scheduled tone.
void page_silence();

// The speaker holds (the audio clock stands) while the game is paused.
void page_pause_sound(bool paused);

// Tells the page the run is over (status), or that a new one began (-1).
void page_run_state(int status);

// The value of the parameter `name` in the page's address (the first, if it comes again);
// nothing when the address does not give it. A replay's are replay=KEYS and clock=SECONDS.
std::optional<std::string> page_parameter(const char* name);

// The name of the first parameter in the page's address that is not replay or clock, or that
// comes again; nothing when there is none.
std::optional<std::string> page_odd_parameter();

// Tells the page a replay is over; `error` says why it could not run, if it could not, and
// `verdict` what its recording's verifier found, if anything.
void page_replay_done(const std::string& error, const std::string& verdict);

// The line under the picture in a replay: its time, its speed, its outcome at the end.
void page_replay_line(const std::string& line);

}  // namespace kubra::web
