// headless_machine.h -- the virtual machine of headless runs: scripted keys, virtual clock, records
//
// The clock and the keys are a key script's playback (platform/script/playback.h); the
// machine records what the game shows, prints and sounds over it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/animation.h"
#include "platform/headless/pictures.h"
#include "platform/headless/trace.h"
#include "platform/machine.h"
#include "platform/picture/digest.h"
#include "platform/script/key_script.h"
#include "platform/script/playback.h"
#include "platform/script/run_watch.h"

namespace kubra::headless {

// A picture of the visible page at a virtual time, or at the end of the run if that comes first.
struct Shot {
    Micros time = 0;
    std::string path;
};

// The playback's clock, keys, end time and creep, and what is recorded.
struct MachineSetup : script::PlaybackSetup {
    std::string frames_dir;  // every presented picture, if not empty
    std::vector<Shot> shots;
    // events() holds every trace event, and taken_keys() every key the game took (for tests):
    // a script may hold millions of keys.
    bool keep_events = false;
    Animation animation;       // if its path is not empty
    PictureSize picture_size;  // of frames, shots and the animation
    bool keep_frames = false;  // every presented picture in memory, as Frame
    // Told what the run shows and how it ends, when given: a recording's verifier.
    script::RunObserver* observer = nullptr;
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
using script::ProgramEnded;
using script::RunStopped;

class HeadlessMachine final : public platform::Machine, private script::PlaybackWatcher {
  public:
    // Each trace event is written to trace_out, if given, as it happens. A frame, shot or
    // trace line that cannot be written throws output::OutputError.
    explicit HeadlessMachine(MachineSetup setup, output::OutputFile* trace_out = nullptr);

    double start_time_of_day() override { return playback_.start_time_of_day(); }
    Micros now() override { return playback_.now(); }
    void show_page(const platform::Page& page, const platform::PageRows& changed) override;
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
    void clock_moving(Micros t) override;
    void key_entered(const script::ScriptedKey& key) override;
    void time_up() override;
    void take_shots_before(Micros t);

    MachineSetup setup_;
    Trace trace_;
    // After the trace: the keys due at the start are traced as the playback is made.
    script::Playback playback_;
    picture::PageDigester digester_;
    std::optional<AnimationRecorder> animation_;
    platform::Page shown_{};  // the last picture, while a shot or the observer may need it
    int presents_ = 0;

    std::vector<TakenKey> taken_keys_;
    std::vector<Frame> frames_;  // with keep_frames
    std::size_t next_shot_ = 0;  // shots are kept in order of time
};

}  // namespace kubra::headless
