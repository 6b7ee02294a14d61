// playback.h -- a key script played on a virtual clock: the time and the keys of a scripted run
//
// Virtual time moves on only at the wait point, where it jumps to the time waited for or to
// the next scripted key, whichever comes first; so a run is exactly repeatable. Keys waiting
// in the buffer cut short one wait (keys::WaitRule), so a loop that reads the clock and not
// the keys still sees time pass. With creep it also moves on by one microsecond at every
// service call, which lets the services spin as on the original machine and serves as the
// reference the wait point is held against. The headless machine records its runs over it,
// the browser page replays on it, and so does the window (ExactRun), sleeping between the two
// halves of each wait.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/keys/key_buffer.h"
#include "platform/machine.h"
#include "platform/script/key_script.h"
#include "platform/script/seconds.h"

namespace kubra::script {

struct PlaybackSetup {
    double clock = 43200.0;  // the time of day at the start, in seconds since midnight
    std::vector<ScriptedKey> keys;
    Micros until = 600 * micros_per_second;  // the run stops when virtual time reaches it
    bool creep = false;                      // one microsecond more at every service call
};

// Thrown by a scripted machine's exit, and by reaching the run's end time: they unwind the
// game to whoever runs it.
struct ProgramEnded {
    int status = 0;
};
struct RunStopped {};

// What a machine does as the playback goes, where it records the run; every hook may be left
// as it is.
class PlaybackWatcher {
  public:
    // The clock is about to move on to t, which comes before the run's end.
    virtual void clock_moving(Micros t) { (void)t; }
    // A scripted key has entered the buffer, at its own time.
    virtual void key_entered(const ScriptedKey& key) { (void)key; }
    // The clock stands at the run's end; RunStopped is thrown once this returns.
    virtual void time_up() {}

  protected:
    ~PlaybackWatcher() = default;
};

class Playback {
  public:
    // The keys due at time 0 enter at once, so the watcher hears of them before this returns.
    explicit Playback(PlaybackSetup setup, PlaybackWatcher* watcher = nullptr);

    double start_time_of_day() const { return setup_.clock; }
    Micros now() const { return now_; }
    // Machine::take_key, wait and on_service_call of a machine on the playback.
    int take_key();
    void wait(Micros until);
    void on_service_call();
    // The wait in two halves, for a machine that sleeps between them: the time the clock is
    // to move on to, or nothing when the wait ends at once; then the move.
    std::optional<Micros> begin_wait(Micros until);
    void end_wait(Micros target);
    // How many keys the game has taken so far.
    std::size_t keys_taken() const { return next_taken_; }

  private:
    void advance_to(Micros t);
    void enter_keys();

    bool buffer_empty() const { return next_taken_ == next_key_; }

    PlaybackSetup setup_;
    PlaybackWatcher* watcher_;
    Micros now_ = 0;
    // The key buffer holds the scripted keys from next_taken_ up to next_key_, the first not
    // yet in it: they enter and leave it in the script's order, so it needs no store of its own.
    // It holds every key the script puts in, not a PC's fifteen: the stored traces of the wait
    // point (wait-point-level-one and -two) have up to 100 keys waiting at once.
    std::size_t next_taken_ = 0;
    std::size_t next_key_ = 0;
    keys::WaitRule waits_;
};

}  // namespace kubra::script
