// tone_renderer.cpp -- the speaker's square waves, sample by sample, from tones in machine time
#include "platform/sdl/tone_renderer.h"

#include <algorithm>
#include <cmath>

namespace kubra::sdl {
namespace {

// How long past a tone's end a chained tone is still waited for: the game queues it within
// the last timer period, so it is in by then unless the game is held up.
constexpr platform::Micros chain_grace = 1000;

}  // namespace

ToneRenderer::ToneRenderer(int rate, std::int64_t lead) : rate_(rate), lead_(lead) {}

void ToneRenderer::schedule(int hz, platform::Micros start, platform::Micros end) {
    queue_.push_back({hz, start, end});
}

void ToneRenderer::set_volume(int percent) {
    amplitude_ = static_cast<std::int16_t>(level * std::clamp(percent, 0, loudest) / loudest);
}

void ToneRenderer::silence() {
    queue_.clear();
    sounding_ = false;
    chained_ = false;
}

void ToneRenderer::set_paused(bool paused) {
    paused_ = paused;
}

void ToneRenderer::restart(platform::Micros now) {
    anchor_time_ = now;
    anchor_sample_ = position_ + lead_;
    chained_ = false;
}

std::size_t ToneRenderer::render(std::span<std::int16_t> samples, platform::Micros now) {
    if (paused_) {
        std::fill(samples.begin(), samples.end(), std::int16_t{0});
        return samples.size();
    }
    if (!sounding_ && queue_.empty()) {
        anchor_time_ = now;
        anchor_sample_ = position_ + lead_;
    }
    for (std::size_t i = 0; i < samples.size(); ++i, ++position_) {
        if (sounding_ && position_ >= tone_end_) {
            sounding_ = false;
        }
        if (!sounding_ && !queue_.empty()) {
            start_next_tone();
        }
        if (!sounding_ && waits_for_chain(now)) {
            return i;
        }
        std::int16_t sample = 0;
        if (sounding_ && position_ >= tone_start_) {
            // Whole half periods counted from the tone's start, so the wave never drifts.
            const std::int64_t half_periods = (position_ - tone_start_) * 2 * hz_ / rate_;
            sample = half_periods % 2 == 0 ? amplitude_ : static_cast<std::int16_t>(-amplitude_);
        }
        samples[i] = sample;
    }
    return samples.size();
}

platform::Micros ToneRenderer::chain_deadline() const {
    return last_end_time_ + chain_grace;
}

void ToneRenderer::start_next_tone() {
    const Tone tone = queue_.front();
    queue_.pop_front();
    std::int64_t start =
        chained_ && tone.start == last_end_time_ ? last_end_sample_ : sample_at(tone.start);
    // A tone that comes too late for its place starts at once and keeps its whole length.
    start = std::max(start, position_);
    sounding_ = true;
    hz_ = tone.hz;
    tone_start_ = start;
    tone_end_ = start + samples_in(tone.end - tone.start);
    // The mapping follows each tone, so that a short gap after it keeps its length too.
    anchor_time_ = tone.start;
    anchor_sample_ = start;
    chained_ = true;
    last_end_time_ = tone.end;
    last_end_sample_ = tone_end_;
}

bool ToneRenderer::waits_for_chain(platform::Micros now) const {
    return chained_ && position_ == last_end_sample_ && now < chain_deadline();
}

std::int64_t ToneRenderer::sample_at(platform::Micros time) const {
    return anchor_sample_ + samples_in(time - anchor_time_);
}

std::int64_t ToneRenderer::samples_in(platform::Micros duration) const {
    return std::llround(static_cast<double>(duration) * rate_ / 1'000'000.0);
}

}  // namespace kubra::sdl
