// sounds.cpp -- the samples an audio driver wrote, and the square wave a tone should give
#include "sounds.h"

#include <algorithm>

#include "files.h"

namespace kubra::test {

// Loads recorded samples, splits them into stretches of sound and builds the ideal wave to compare
// a stretch with.
Samples samples_in(const std::filesystem::path& path) {
    const std::string bytes = file_text(path);
    // The division rounds down, so an odd last byte is not copied.
    Samples samples(bytes.size() / sizeof(std::int16_t));
    std::copy_n(bytes.begin(), samples.size() * sizeof(std::int16_t),
                reinterpret_cast<char*>(samples.data()));
    return samples;
}

std::vector<Sound> sounds_in(const Samples& samples) {
    std::vector<Sound> sounds;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] == 0) {
            continue;
        }
        // Starts a new sound unless this sample directly follows the last one: 0 5 5 0 7 gives {1,
        // 2} and {4, 1}.
        if (sounds.empty() || sounds.back().first + sounds.back().length != i) {
            sounds.push_back({i, 0});
        }
        ++sounds.back().length;
    }
    return sounds;
}

Samples samples_of(const Samples& samples, const Sound& sound) {
    const auto first = samples.begin() + static_cast<std::ptrdiff_t>(sound.first);
    return {first, first + static_cast<std::ptrdiff_t>(sound.length)};
}

Samples square_wave(int hz, std::int64_t length, int rate, std::int16_t level) {
    Samples wave;
    for (std::int64_t i = 0; i < length; ++i) {
        // Counts half periods from i itself, so rounding never builds up: 1000 Hz at rate 8000
        // gives four samples of +level, then four of -level.
        wave.push_back((i * 2 * hz / rate) % 2 == 0 ? level : static_cast<std::int16_t>(-level));
    }
    return wave;
}

}  // namespace kubra::test
