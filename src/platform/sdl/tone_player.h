// tone_player.h -- the speaker: the tone renderer on the audio device
#pragma once

#include <SDL_audio.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>

#include "platform/machine.h"
#include "platform/sdl/clock.h"
#include "platform/sdl/tone_renderer.h"

namespace kubra::sdl {

// Tones are given in machine time and rendered on the audio thread, each buffer with the
// machine's time when the device asks for it (see ToneRenderer). Without an audio device
// the player stays silent and the game keeps its timing.
class TonePlayer {
  public:
    explicit TonePlayer(const Clock& clock);
    TonePlayer(const TonePlayer&) = delete;
    TonePlayer& operator=(const TonePlayer&) = delete;
    // The audio thread calls back into the player, so the device must close before it goes.
    ~TonePlayer() { close(); }

    // Queues a tone of hz from `start` to `end`, after any tone already queued.
    void schedule(int hz, platform::Micros start, platform::Micros end);

    // Stops the tone sounding and drops the queued ones.
    void silence();

    // While paused the speaker is silent and its tones stand still with the machine's
    // clock; on resume they go on where they stopped, keeping their lengths.
    void set_paused(bool paused);

    // Closes the audio device, on the way out; closing again does nothing.
    void close();

  private:
    static void SDLCALL fill(void* player, Uint8* stream, int length);
    void fill(std::span<std::int16_t> samples);

    const Clock& clock_;
    SDL_AudioDeviceID device_ = 0;
    // The renderer is shared with the audio thread under `mutex_`. The device's own lock is
    // not used: the audio thread must be able to wait for the game's next tone.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<ToneRenderer> renderer_;
};

}  // namespace kubra::sdl
