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
//
// The device rests (closed) while nothing sounds: SDL's audio thread wakes for every buffer
// even while paused, which is more than the rest of the game costs at the title menu. It is
// opened again for the next tone, on the caller's thread, before that tone is queued.
class TonePlayer {
  public:
    explicit TonePlayer(const Clock& clock);
    TonePlayer(const TonePlayer&) = delete;
    TonePlayer& operator=(const TonePlayer&) = delete;
    // The audio thread calls back into the player, so the device must close before it goes.
    ~TonePlayer() { close(); }

    // Queues a tone of hz from `start` to `end`, after any tone already queued, and wakes
    // the device if it rests.
    void schedule(int hz, platform::Micros start, platform::Micros end);

    // Lets the device rest once the last tone has been over for a while. Called by the
    // machine whenever the game waits; it must not be the audio thread.
    void rest_if_idle();

    // Whether the device is open now.
    bool awake() const { return device_ != 0; }

    // Stops the tone sounding and drops the queued ones.
    void silence();

    // While paused the speaker is silent and its tones stand still with the machine's
    // clock; on resume they go on where they stopped, keeping their lengths.
    void set_paused(bool paused);

    // The speaker's loudness, 0 to ToneRenderer::loudest, and a mute over it that keeps it;
    // neither moves a tone (see ToneRenderer::set_volume).
    void set_volume(int percent);
    void set_muted(bool muted);
    bool muted() const { return muted_; }

    // Closes the audio device, on the way out; closing again does nothing.
    void close();

    // For measurements: called on the audio thread with each buffer once it is filled, and
    // the machine time at which the device asked for it. Set it before the first tone.
    using BufferHook = void (*)(void* context, platform::Micros asked_at,
                                std::span<const std::int16_t> samples);
    void set_buffer_hook(BufferHook hook, void* context) {
        buffer_hook_ = hook;
        buffer_context_ = context;
    }

  private:
    static void SDLCALL fill(void* player, Uint8* stream, int length);
    void fill(std::span<std::int16_t> samples);
    bool open();
    void apply_volume();  // under mutex_

    const Clock& clock_;
    bool found_ = false;  // a device opened at start: there is sound to wake for
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    platform::Micros last_end_ = 0;  // the end of the last tone queued, in machine time
    int volume_ = ToneRenderer::loudest;
    bool muted_ = false;
    BufferHook buffer_hook_ = nullptr;
    void* buffer_context_ = nullptr;
    // The renderer is shared with the audio thread under `mutex_`. The device's own lock is
    // not used: the audio thread must be able to wait for the game's next tone.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<ToneRenderer> renderer_;
};

}  // namespace kubra::sdl
