// tone_player.h -- the speaker: square-wave tones on the audio device, to the sample
#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <deque>

#include "platform/machine.h"
#include "platform/sdl/clock.h"

namespace kubra::sdl {

// Tones are given in machine time and rendered on the audio thread from the sample
// clock, so that each lasts exactly its time and back-to-back tones leave no gap.
// Without an audio device the player stays silent and the game keeps its timing.
class TonePlayer {
  public:
    explicit TonePlayer(const Clock& clock);
    TonePlayer(const TonePlayer&) = delete;
    TonePlayer& operator=(const TonePlayer&) = delete;

    // Queues a tone of hz from `start` to `end`, after any tone already queued.
    void schedule(int hz, platform::Micros start, platform::Micros end);

    // Stops the tone sounding and drops the queued ones.
    void silence();

    // While paused the speaker is silent and its tones stand still with the machine's
    // clock; on resume they go on where they stopped, keeping their lengths.
    void set_paused(bool paused);

    // Closes the audio device. Called once, on the way out.
    void close();

  private:
    struct Tone {
        int hz;
        platform::Micros start;
        platform::Micros end;
    };

    static void SDLCALL fill(void* player, Uint8* stream, int length);
    void render(float* samples, int count);
    void start_next_tone();
    std::int64_t sample_at(platform::Micros time) const;

    const Clock& clock_;
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 0;
    // How far the sound lags the machine's time, in samples: enough buffers that a tone
    // queued just before its start (as the next of a chain is) is never too late, even
    // when the device takes a few buffers at once.
    std::int64_t lead_ = 0;

    // Owned by the audio thread, and touched elsewhere only under the device lock.
    std::deque<Tone> queue_;
    std::int64_t position_ = 0;  // the next sample to render
    // The mapping of machine time to samples: the time `anchor_time_` is the sample
    // `anchor_sample_`. It is set afresh while the speaker is idle, so that the sample
    // clock's drift from the machine's never builds up, and never during a chain of tones.
    platform::Micros anchor_time_ = 0;
    std::int64_t anchor_sample_ = 0;
    bool sounding_ = false;
    bool paused_ = false;
    std::int64_t tone_start_ = 0;
    std::int64_t tone_end_ = 0;
    double phase_ = 0;  // within one period, 0 to 1
    double phase_step_ = 0;
};

}  // namespace kubra::sdl
