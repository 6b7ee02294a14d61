// sound_test.cpp -- the real sound path: a diamond's tone as SDL's disk audio driver writes it,
// at each volume and muted
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop_game.h"
#include "reference_run.h"
#include "support/files.h"
#include "support/names.h"
#include "support/scratch_dir.h"
#include "support/sounds.h"
#include "window_route.h"

namespace kubra::test {
namespace {

using test::PrintTo;

// The disk driver takes the device as the game asks for it: 16-bit mono at 48 kHz.
constexpr int rate = 48000;
constexpr std::int16_t quarter_scale = 8192;

// window-diamond.keys: the diamond is taken by the last key of line 2.
constexpr std::size_t diamond_line = 2;

// The loudness the command line and the settings file ask for, and F9 pressed at the start.
struct Loudness {
    const char* name;
    std::vector<std::string> arguments;
    std::string settings;
    bool muted;
    std::int16_t level;
};

const Loudness loudnesses[] = {
    {"loudest", {}, "", false, quarter_scale},
    {"from_the_settings", {}, "volume = 25\n", false, 2048},
    {"command_line_over_settings", {"--volume", "50"}, "volume = 25\n", false, 4096},
    {"muted", {}, "", true, 0},
};

class DiamondSound : public testing::TestWithParam<Loudness> {};

INSTANTIATE_TEST_SUITE_P(Loudnesses, DiamondSound, testing::ValuesIn(loudnesses),
                         case_name<Loudness>);

TEST_P(DiamondSound, Is300HzFor165TimerPeriodsOnTheAudioDevice) {
    const Loudness& loudness = GetParam();
    const ScratchDir dir;
    const std::string path = (dir / "sound.raw").string();
    std::filesystem::create_directories(dir / "kubra");
    std::ofstream(dir / "kubra/settings") << loudness.settings;
    const WindowRoute route("window-diamond");
    {
        GameStart start;
        start.arguments = loudness.arguments;
        start.environment = {{"SDL_AUDIODRIVER", "disk"},
                             {"SDL_DISKAUDIOFILE", path},
                             {"XDG_CONFIG_HOME", dir.path().string()}};
        DesktopGame game(start);
        if (loudness.muted) {
            game.press({"F9"});
        }
        ASSERT_NO_FATAL_FAILURE(route.type_lines(game, 1, diamond_line));
        const Seen taken =
            wait_for_picture(game, route.reference().after_key(route.keys_through(diamond_line)));
        ASSERT_TRUE(taken.shown) << "the diamond taken: " << taken.report;
        // Leaving the game silences the speaker: let the tone end first.
        std::this_thread::sleep_for(milliseconds(600));
        route.press_line(game, diamond_line + 1);  // Esc in level one
        ASSERT_NO_FATAL_FAILURE(route.type_lines(game, diamond_line + 2, route.lines()));
        const std::optional<int> status = game.wait_for_end(milliseconds(5000));
        ASSERT_TRUE(status.has_value()) << "the game did not end";
        ASSERT_EQ(describe_status(*status), "exit status 0");
    }
    const Samples samples = samples_in(path);

    const std::vector<Sound> sounds = sounds_in(samples);
    if (loudness.level == 0) {
        EXPECT_TRUE(sounds.empty()) << "a sound while muted";
        return;
    }
    ASSERT_EQ(sounds.size(), 1u) << "one tone in " << samples.size() << " samples";
    const Sound tone = sounds.front();
    // 165 periods of 2048 counts of the 1193182 Hz timer: 0.2832 s.
    EXPECT_NEAR(static_cast<double>(tone.length) / rate, 165 * 2048 / 1193182.0, 0.001)
        << tone.length << " samples";

    // The square wave's level, and its frequency from its edges: half periods lie between them.
    std::vector<std::size_t> edges;
    for (std::size_t i = tone.first; i < tone.first + tone.length; ++i) {
        ASSERT_EQ(std::abs(samples[i]), loudness.level) << "sample " << i - tone.first;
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
    const ScratchDir dir;
    const std::string path = (dir / "said.txt").string();
    {
        GameStart start;
        start.environment = {{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CONFIG_PATH", "/dev/null"}};
        start.output_path = path;
        DesktopGame game(start);
        game.request_close();
        ASSERT_TRUE(game.wait_for_end(milliseconds(5000)).has_value()) << "the game did not end";
    }
    const std::string said = file_text(path);
    EXPECT_TRUE(says_only_no_sound_device(said)) << said;
}

}  // namespace
}  // namespace kubra::test
