// tone_player.cpp -- the speaker: the tone renderer on the audio device
#include "platform/sdl/tone_player.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "platform/script/quoted.h"
#ifndef _WIN32
#include "platform/sdl/sound_library.h"
#endif

namespace kubra::sdl {
namespace {

// Buffers of 128 samples, 2.7 ms at 48 kHz (a power of two: SDL 2.26's dummy driver fails on
// other sizes). A tone lands one buffer and 2 ms (the lead, 4.7 ms) after the sample that
// stands for the time of the last buffer, and the device plays that sample one to two buffers
// after it is handed over: 7.3 to 10 ms from the game's call to the sound, before any delay
// of the sound server. PipeWire runs its graph in cycles of the shortest buffer its streams
// ask for, and with 256 samples the first tone after a rest reached it a cycle (5.3 ms) later;
// the device is awake only a second past each tone, so the buffers' twice as many wake-ups
// cost next to nothing.
constexpr int wanted_rate = 48000;
constexpr Uint16 buffer_samples = 128;
constexpr platform::Micros lead_margin_micros = 2000;

// How long the speaker has been silent when the device goes to rest: long enough that the
// tones of a busy spell (diamonds taken in a row) find it awake.
constexpr platform::Micros rest_after_micros = 1'000'000;

// SDL 2.26 tries PulseAudio's driver before PipeWire's. Debian 12's desktops run PipeWire with
// pipewire-pulse answering for PulseAudio, and there the first tone after a rest reaches the
// server sooner through PipeWire's own driver (docs/PERFORMANCE.md), so it is tried first;
// the others follow in SDL's order. SDL puts SDL_AUDIODRIVER before this, so a user's choice
// stands.
// Linux's drivers only: Windows has drivers of its own, in SDL's order.
#ifndef _WIN32
constexpr const char* sound_drivers = "pipewire,pulseaudio,alsa,sndio,dsp";
#endif

}  // namespace

TonePlayer::TonePlayer(const Clock& clock) : clock_(clock) {
#ifndef _WIN32
    quiet_sound_library();
    SDL_SetHint(SDL_HINT_AUDIODRIVER, sound_drivers);
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !open()) {
        // SDL's reason may hold what SDL_AUDIODRIVER says, as it is.
        std::fprintf(stderr, "kubra: no sound device (%s); playing silently\n",
                     script::escaped(SDL_GetError()).c_str());
        // The player never looks for a device again; SDL's ALSA driver would, waking ten
        // times a second on a thread of its own.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    found_ = true;
    // Open at first, it rests after the first spell of silence as it does later.
    last_end_ = clock_.now();
}

bool TonePlayer::open() {
    SDL_AudioSpec want{};
    want.freq = wanted_rate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = buffer_samples;
    want.callback = fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) {
        return false;
    }
    {
        const std::lock_guard lock(mutex_);
        if (!renderer_ || have.freq != spec_.freq || have.samples != spec_.samples) {
            const std::int64_t lead = have.samples + have.freq * lead_margin_micros / 1'000'000;
            const bool paused = renderer_ && renderer_->paused();
            renderer_.emplace(have.freq, lead);
            renderer_->set_paused(paused);
            apply_volume();
        }
        spec_ = have;
        renderer_->restart(clock_.now());
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void TonePlayer::schedule(int hz, platform::Micros start, platform::Micros end) {
    if (device_ == 0 && (!found_ || !open())) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        renderer_->schedule(hz, start, end);
    }
    last_end_ = end;
    changed_.notify_one();
}

void TonePlayer::rest_if_idle() {
    if (device_ == 0 || clock_.now() - last_end_ < rest_after_micros) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        if (!renderer_->resting()) {
            return;
        }
    }
    // Nothing is queued, so the audio thread waits for no tone and closing does not block.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void TonePlayer::silence() {
    if (!renderer_) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        renderer_->silence();
    }
    changed_.notify_one();
}

void TonePlayer::set_paused(bool paused) {
    if (!renderer_) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        renderer_->set_paused(paused);
    }
    changed_.notify_one();
}

void TonePlayer::set_volume(int percent) {
    volume_ = percent;
    const std::lock_guard lock(mutex_);
    apply_volume();
}

void TonePlayer::set_muted(bool muted) {
    muted_ = muted;
    const std::lock_guard lock(mutex_);
    apply_volume();
}

void TonePlayer::apply_volume() {
    if (renderer_) {
        renderer_->set_volume(muted_ ? 0 : volume_);
    }
}

void TonePlayer::close() {
    found_ = false;
    if (device_ != 0) {
        // Silence first, so the audio thread waits for no tone while the device is closed.
        silence();
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
}

void SDLCALL TonePlayer::fill(void* player, Uint8* stream, int length) {
    const auto count = static_cast<std::size_t>(length) / sizeof(std::int16_t);
    static_cast<TonePlayer*>(player)->fill({reinterpret_cast<std::int16_t*>(stream), count});
}

void TonePlayer::fill(std::span<std::int16_t> samples) {
    std::unique_lock lock(mutex_);
    std::size_t done = 0;
    while (true) {
        const platform::Micros now = clock_.now();
        done += renderer_->render(samples.subspan(done), now);
        if (done == samples.size()) {
            if (buffer_hook_ != nullptr) {
                buffer_hook_(buffer_context_, now, samples);
            }
            return;
        }
        // The device runs ahead of the machine's clock (SDL's disk writer does) and a tone
        // has just ended: hold the buffer until the game chains the next or its time is past.
        changed_.wait_for(lock, std::chrono::microseconds(renderer_->chain_deadline() - now));
    }
}

}  // namespace kubra::sdl
