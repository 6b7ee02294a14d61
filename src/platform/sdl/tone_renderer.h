// tone_renderer.h -- the speaker's square waves, sample by sample, from tones in machine time
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>

#include "platform/machine.h"

namespace kubra::sdl {

// Turns tones given in machine time into 16-bit mono samples at the device's rate. It knows
// nothing of the device: each buffer comes with the machine time at which the device asked
// for it, so any timing of the device can be played through it.
//
// A tone's length is fixed in samples when it starts, from its duration alone: 132 timer
// periods are 10875 samples at 48 kHz however the buffers fall. A tone that starts at the
// machine time the one before it ends starts on the sample after that tone's last, so chains
// are back to back by construction. Any other tone is placed by the mapping of machine time
// to samples, which moves with each tone and is set afresh at every buffer while the speaker
// rests, so that the device's drift from the clock never builds up.
class ToneRenderer {
  public:
    // A quarter of full scale: a moderate level, far from clipping. The wave at volume 100.
    static constexpr std::int16_t level = 8192;
    static constexpr int loudest = 100;

    // `rate` in samples a second. `lead` is how many samples the sound runs behind the
    // machine's time; at least one buffer, so that a tone that starts when it is scheduled
    // still falls into the next buffer.
    ToneRenderer(int rate, std::int64_t lead);

    // Queues a tone of hz from `start` to `end`, after any tone already queued.
    void schedule(int hz, platform::Micros start, platform::Micros end);

    // The wave's height from now on: `percent` of level, 0 to loudest. A quiet or silent
    // speaker places and times every tone as a loud one does; only the samples' size changes.
    void set_volume(int percent);

    // Stops the tone sounding and drops the queued one.
    void silence();

    // While paused every buffer is silent and nothing moves on; the machine's clock stands
    // still as well, so tones go on afterwards where they stopped.
    void set_paused(bool paused);
    bool paused() const { return paused_; }

    // The device starts again after a rest, at machine time `now`: the next sample rendered
    // stands for that time less the lead, and no tone before the rest is chained to.
    void restart(platform::Micros now);

    // Nothing sounds and nothing is queued.
    bool resting() const { return !sounding_ && queue_.empty(); }

    // Fills `samples` with the next samples, asked for at machine time `now`, and returns how
    // many it filled. It stops short only on the last sample of a tone when no tone is queued
    // and the machine's time has not yet reached that tone's end (the device runs ahead of
    // the clock): the game may still chain a tone to it. Ask again, with a fresh time, after
    // a tone is scheduled or at `chain_deadline()`.
    std::size_t render(std::span<std::int16_t> samples, platform::Micros now);

    // The machine time after which a tone is no longer waited for at the end of the last one.
    platform::Micros chain_deadline() const;

    // The number of the next sample to render; counts from 0.
    std::int64_t position() const { return position_; }

  private:
    struct Tone {
        int hz;
        platform::Micros start;
        platform::Micros end;
    };

    void start_next_tone();
    bool waits_for_chain(platform::Micros now) const;
    std::int64_t sample_at(platform::Micros time) const;
    std::int64_t samples_in(platform::Micros duration) const;

    int rate_;
    std::int64_t lead_;
    std::deque<Tone> queue_;
    bool paused_ = false;
    std::int16_t amplitude_ = level;
    std::int64_t position_ = 0;

    // The mapping of machine time to samples: `anchor_time_` is the sample `anchor_sample_`.
    platform::Micros anchor_time_ = 0;
    std::int64_t anchor_sample_ = 0;

    // The tone sounding or about to: from `tone_start_` up to (not including) `tone_end_`.
    bool sounding_ = false;
    int hz_ = 0;
    std::int64_t tone_start_ = 0;
    std::int64_t tone_end_ = 0;

    // Where the last tone ended, in machine time and in samples; a tone that starts at
    // that time continues from that sample. Forgotten on silence.
    bool chained_ = false;
    platform::Micros last_end_time_ = 0;
    std::int64_t last_end_sample_ = 0;
};

}  // namespace kubra::sdl
