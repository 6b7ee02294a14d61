// runner.h -- puts the whole game on the headless machine and runs it to its end or a time limit
//
// Ending the program and reaching the time limit unwind to the runner, so tests can run
// whole games in one process, one after another.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "services/services.h"
#include "state/game_state.h"

namespace kubra::headless {

// The machine's setup (clock, keys, until, creep, frames_dir, shots), plus the services' way
// of idling and where the trace goes. The reference mode the wait point is held against is
// idle = Idle::spin with creep = true. Idle::spin without creep would never move the clock,
// so it is refused.
struct RunOptions : MachineSetup {
    std::string trace_path;  // JSON Lines, if not empty
    Idle idle = Idle::wait;
};

enum class Outcome {
    ended,          // the game called end_program
    stopped,        // virtual time reached `until`
    output_failed,  // a trace, frame or shot could not be written; `error` says which
};

struct RunResult {
    Outcome outcome = Outcome::stopped;
    int status = 0;     // given to end_program, when ended
    std::string error;  // when output_failed
    Micros end_time = 0;
    GameState state;                   // as the game left it
    platform::Page visible_page{};     // the last picture presented
    std::vector<Event> events;         // the trace, if keep_events
    std::vector<TakenKey> taken_keys;  // every key the game took, with its tick, if keep_events
    std::vector<Frame> frames;         // with keep_frames
};

// Throws std::invalid_argument for Idle::spin without creep. The options are the machine's
// from then on: a script's keys are moved there, not copied.
RunResult run_headless(RunOptions options);

}  // namespace kubra::headless
