// tone_player.cpp -- the speaker: square-wave tones on the audio device, to the sample
#include "platform/sdl/tone_player.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace kubra::sdl {
namespace {

constexpr int wanted_rate = 48000;
constexpr Uint16 buffer_samples = 512;  // about 11 ms
constexpr float level = 0.25f;          // a quarter of full scale

}  // namespace

TonePlayer::TonePlayer(const Clock& clock) : clock_(clock) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;
    }
    SDL_AudioSpec want{};
    want.freq = wanted_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = buffer_samples;
    want.callback = fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) {
        return;
    }
    rate_ = have.freq;
    lead_ = 3 * std::int64_t{have.samples};
    anchor_time_ = clock_.now();
    anchor_sample_ = lead_;
    SDL_PauseAudioDevice(device_, 0);
}

void TonePlayer::schedule(int hz, platform::Micros start, platform::Micros end) {
    if (device_ == 0) {
        return;
    }
    SDL_LockAudioDevice(device_);
    queue_.push_back({hz, start, end});
    SDL_UnlockAudioDevice(device_);
}

void TonePlayer::silence() {
    if (device_ == 0) {
        return;
    }
    SDL_LockAudioDevice(device_);
    queue_.clear();
    sounding_ = false;
    SDL_UnlockAudioDevice(device_);
}

void TonePlayer::set_paused(bool paused) {
    if (device_ == 0) {
        return;
    }
    SDL_LockAudioDevice(device_);
    paused_ = paused;
    SDL_UnlockAudioDevice(device_);
}

void TonePlayer::close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
}

void SDLCALL TonePlayer::fill(void* player, Uint8* stream, int length) {
    static_cast<TonePlayer*>(player)->render(reinterpret_cast<float*>(stream),
                                             length / static_cast<int>(sizeof(float)));
}

void TonePlayer::render(float* samples, int count) {
    if (paused_) {
        std::fill_n(samples, count, 0.0f);
        return;
    }
    if (!sounding_ && queue_.empty()) {
        anchor_time_ = clock_.now();
        anchor_sample_ = position_ + lead_;
    }
    for (int i = 0; i < count; ++i, ++position_) {
        if (sounding_ && position_ >= tone_end_) {
            sounding_ = false;
        }
        if (!sounding_ && !queue_.empty()) {
            start_next_tone();
        }
        samples[i] = 0;
        if (sounding_ && position_ >= tone_start_ && position_ < tone_end_) {
            samples[i] = phase_ < 0.5 ? level : -level;
            phase_ += phase_step_;
            phase_ -= std::floor(phase_);
        }
    }
}

void TonePlayer::start_next_tone() {
    const Tone tone = queue_.front();
    queue_.pop_front();
    // A tone that comes too late for its start is moved on whole, and the mapping with
    // it, so that it keeps its length and the tones chained to it stay back to back.
    if (const std::int64_t late = position_ - sample_at(tone.start); late > 0) {
        anchor_sample_ += late;
    }
    tone_start_ = sample_at(tone.start);
    tone_end_ = sample_at(tone.end);
    phase_step_ = tone.hz / static_cast<double>(rate_);
    sounding_ = true;
}

std::int64_t TonePlayer::sample_at(platform::Micros time) const {
    return anchor_sample_ +
           std::llround(static_cast<double>(time - anchor_time_) * rate_ / 1'000'000.0);
}

}  // namespace kubra::sdl
