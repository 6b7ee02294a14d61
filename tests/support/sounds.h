// sounds.h -- the samples an audio driver wrote, and the square wave a tone should give
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace kubra::test {

using Samples = std::vector<std::int16_t>;

// 16-bit samples in the machine's byte order, as SDL's disk audio driver writes them.
Samples samples_in(const std::filesystem::path& path);

// A stretch of sound between silences (samples of 0).
struct Sound {
    std::size_t first = 0;
    std::size_t length = 0;
};
std::vector<Sound> sounds_in(const Samples& samples);

// The sound's own samples.
Samples samples_of(const Samples& samples, const Sound& sound);

// The wave a tone of hz should give at the rate, from its first sample: half periods
// counted from the start, +level then -level.
Samples square_wave(int hz, std::int64_t length, int rate, std::int16_t level);

}  // namespace kubra::test
