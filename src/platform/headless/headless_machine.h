// headless_machine.h -- the virtual machine of headless runs: scripted keys, virtual clock, records
//
// Virtual time moves on only at the wait point, where it jumps to the time waited for or to
// the next scripted key, whichever comes first; so a run is exactly repeatable. Keys that
// wait in the buffer cut short only the first wait after they entered or after a key was
// taken, so a loop that reads the clock and not the keys still sees time pass. With creep
// it also moves on by one microsecond at every service call, which lets the services spin
// as on the original machine and serves as the reference the wait point is held against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/animation.h"
#include "platform/headless/digest.h"
#include "platform/headless/pictures.h"
#include "platform/headless/trace.h"
#include "platform/machine.h"
#include "platform/script/key_script.h"

namespace kubra::headless {

// A picture of the visible page at a virtual time, or at the end of the run if that comes first.
struct Shot {
    Micros time = 0;
    std::string path;
};

struct MachineSetup {
    double clock = 43200.0;  // the time of day at the start, in seconds since midnight
    std::vector<script::ScriptedKey> keys;
    Micros until = 600 * script::micros_per_second;  // the run stops when virtual time reaches it
    bool creep = false;                              // one microsecond more at every service call
    std::string frames_dir;                          // every presented picture, if not empty
    std::vector<Shot> shots;
    // events() holds every trace event, and taken_keys() every key the game took (for tests):
    // a script may hold millions of keys.
    bool keep_events = false;
    Animation animation;       // if its path is not empty
    PictureSize picture_size;  // of frames, shots and the animation
    bool keep_frames = false;  // every presented picture in memory, as Frame
};

// A presented picture kept in memory, with the number of keys the game had taken before it.
struct Frame {
    platform::Page page{};
    int keys_taken = 0;
};

// A key taken from the buffer, with the clock tick in which it was taken.
struct TakenKey {
    int key = platform::no_key;
    std::int64_t tick = 0;
};

// Thrown by exit and by reaching the run's end time; they unwind the game to the runner.
struct ProgramEnded {
    int status = 0;
};
struct RunStopped {};

class HeadlessMachine final : public platform::Machine {
  public:
    // Each trace event is written to trace_out, if given, as it happens. A frame, shot or
    // trace line that cannot be written throws output::OutputError.
    explicit HeadlessMachine(MachineSetup setup, output::OutputFile* trace_out = nullptr);

    double start_time_of_day() override { return setup_.clock; }
    Micros now() override { return now_; }
    void show_page(const platform::Page& page) override;
    int take_key() override;
    void schedule_tone(int hz, Micros start, Micros end) override;
    void silence() override {}
    void wait(Micros until) override;
    [[noreturn]] void exit(int status) override;
    void on_service_call() override;
    void on_print(int row, int column, int colour, std::string_view text) override;

    // Called by the runner when the run is over: the shots still to come show the last picture.
    void finish();
    // Ends the trace with a stop line now, as virtual time is up.
    void record_stop();
    // Ends the trace with a line that tells the output that failed and why, so that the
    // trace of a run cut short never reads as a whole one.
    void record_failure(const std::string& error);

    const std::vector<Event>& events() const { return trace_.events(); }
    const std::vector<TakenKey>& taken_keys() const { return taken_keys_; }
    const std::vector<Frame>& frames() const { return frames_; }

  private:
    void advance_to(Micros t);
    void take_shots_before(Micros t);
    void deliver_keys();
    bool buffer_empty() const { return next_taken_ == next_key_; }

    MachineSetup setup_;
    Trace trace_;
    PageDigester digester_;
    std::optional<AnimationRecorder> animation_;
    Micros now_ = 0;
    platform::Page shown_{};  // the last picture, while a shot is still to come
    int presents_ = 0;

    // The key buffer holds the scripted keys from next_taken_ up to next_key_, the first not
    // yet in it: they enter and leave it in the script's order, so it needs no store of its own.
    std::size_t next_taken_ = 0;
    std::size_t next_key_ = 0;
    bool keys_announced_ = false;  // a wait has returned for the keys waiting; none taken since
    std::vector<TakenKey> taken_keys_;
    std::vector<Frame> frames_;  // with keep_frames
    std::size_t next_shot_ = 0;  // shots are kept in order of time
};

}  // namespace kubra::headless
