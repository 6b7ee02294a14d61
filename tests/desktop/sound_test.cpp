// sound_test.cpp -- the real sound path: a diamond's tone as SDL's disk audio driver writes it
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "desktop_game.h"
#include "reference_run.h"
#include "window_route.h"

namespace kubra::test {
namespace {

// The disk driver takes the device as the game asks for it: 16-bit mono at 48 kHz.
constexpr int rate = 48000;
constexpr std::int16_t quarter_scale = 8192;

std::vector<std::int16_t> samples_in(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
    std::copy(bytes.begin(), bytes.begin() + std::ssize(samples) * 2,
              reinterpret_cast<char*>(samples.data()));
    return samples;
}

// A stretch of sound between silences.
struct Sound {
    std::size_t first = 0;
    std::size_t length = 0;
};

std::vector<Sound> sounds_in(const std::vector<std::int16_t>& samples) {
    std::vector<Sound> sounds;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] == 0) {
            continue;
        }
        if (sounds.empty() || sounds.back().first + sounds.back().length != i) {
            sounds.push_back({i, 0});
        }
        ++sounds.back().length;
    }
    return sounds;
}

// Takes the diamond at (70, 170): "Play game", the briefing's key, one cell left into the
// first enemy's column and down it to the bottom row well ahead of the enemy (which starts
// at the top), then right along the row, which no enemy walks. Then Esc to the title menu,
// Esc to the quit screen and a key, so that the game closes the audio file itself.
constexpr std::string_view keys =
    "1 enter\n"
    "2 space left down down down down down down down right right right right right right\n"
    "3 esc\n"
    "4 esc\n"
    "5 space\n";
constexpr int diamond_key = 16;

TEST(Sound, ADiamondSounds300HzFor165TimerPeriodsOnTheAudioDevice) {
    const std::string path =
        testing::TempDir() + "kubra_sound_" + std::to_string(getpid()) + ".raw";
    std::remove(path.c_str());
    const ReferenceRun reference(keys, 10 * script::micros_per_second);
    {
        GameStart start;
        start.environment = {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", path}};
        DesktopGame game(start);
        ASSERT_TRUE(wait_for_picture(game, {reference.before_key(1)}).shown) << "the title menu";
        game.press({"Return"});
        ASSERT_TRUE(wait_for_picture(game, {reference.before_key(2)}).shown) << "the briefing";
        game.press({"space", "Left", "Down", "Down", "Down", "Down", "Down", "Down", "Down",
                    "Right", "Right", "Right", "Right", "Right", "Right"});
        const Seen taken = wait_for_picture(game, reference.after_key(diamond_key));
        ASSERT_TRUE(taken.shown) << "the diamond taken: " << taken.report;
        // Leaving the game silences the speaker: let the tone end first.
        std::this_thread::sleep_for(milliseconds(600));
        game.press({"Escape"});
        ASSERT_TRUE(wait_for_picture(game, {reference.before_key(diamond_key + 2)}).shown)
            << "the title menu again";
        game.press({"Escape"});
        ASSERT_TRUE(wait_for_picture(game, {reference.before_key(diamond_key + 3)}).shown)
            << "the quit screen";
        game.press({"space"});
        const std::optional<int> status = game.wait_for_end(milliseconds(5000));
        ASSERT_TRUE(status.has_value()) << "the game did not end";
        ASSERT_EQ(describe_status(*status), "exit status 0");
    }
    const std::vector<std::int16_t> samples = samples_in(path);
    std::remove(path.c_str());

    const std::vector<Sound> sounds = sounds_in(samples);
    ASSERT_EQ(sounds.size(), 1u) << "one tone in " << samples.size() << " samples";
    const Sound tone = sounds.front();
    // 165 periods of 2048 counts of the 1193182 Hz timer: 0.2832 s.
    EXPECT_NEAR(static_cast<double>(tone.length) / rate, 165 * 2048 / 1193182.0, 0.001)
        << tone.length << " samples";

    // The square wave's level, and its frequency from its edges: half periods lie between them.
    std::vector<std::size_t> edges;
    for (std::size_t i = tone.first; i < tone.first + tone.length; ++i) {
        ASSERT_EQ(std::abs(samples[i]), quarter_scale) << "sample " << i - tone.first;
        if (i > tone.first && samples[i] != samples[i - 1]) {
            edges.push_back(i);
        }
    }
    ASSERT_GE(edges.size(), 2u);
    const double half_period =
        static_cast<double>(edges.back() - edges.front()) / static_cast<double>(edges.size() - 1);
    EXPECT_NEAR(rate / (2 * half_period), 300.0, 0.5);
}

// ALSA with a configuration that has no device at all: libasound complains on stderr when
// SDL tries it, and the player is to be heard of once, in the game's own words.
TEST(Sound, NoSoundDeviceIsOneLineOfTheGamesOwn) {
    const std::string path =
        testing::TempDir() + "kubra_no_sound_" + std::to_string(getpid()) + ".txt";
    {
        GameStart start;
        start.environment = {{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CONFIG_PATH", "/dev/null"}};
        start.output_path = path;
        DesktopGame game(start);
        game.request_close();
        ASSERT_TRUE(game.wait_for_end(milliseconds(5000)).has_value()) << "the game did not end";
    }
    std::ifstream file(path);
    const std::string said{std::istreambuf_iterator<char>(file), {}};
    std::remove(path.c_str());
    EXPECT_TRUE(said.starts_with("kubra: no sound device (") &&
                said.ends_with("); playing silently\n") &&
                std::count(said.begin(), said.end(), '\n') == 1)
        << said;
}

}  // namespace
}  // namespace kubra::test
