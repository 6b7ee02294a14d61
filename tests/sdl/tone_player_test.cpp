// tone_player_test.cpp -- level two's time-up tones through the player on SDL's disk audio driver
#include "platform/sdl/tone_player.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/clock.h"
#include "services/services.h"
#include "support/scratch_dir.h"
#include "support/sounds.h"

namespace kubra::sdl {
namespace {

using test::Samples;

// The services' tones on the real clock and the player, and nothing else of a machine: it
// stands for the sound's timing on a real device, which no virtual machine has.
class SpeakerOnly final : public platform::Machine {
  public:
    double start_time_of_day() override { return 0; }
    platform::Micros now() override { return clock_.now(); }
    void show_page(const platform::Page&, const platform::PageRows&) override {}
    int take_key() override { return platform::no_key; }
    void schedule_tone(int hz, platform::Micros start, platform::Micros end) override {
        tones.push_back({hz, start, end});
        player_.schedule(hz, start, end);
    }
    void silence() override { player_.silence(); }
    void wait(platform::Micros until) override {
        std::this_thread::sleep_for(std::chrono::microseconds(until - clock_.now()));
    }
    [[noreturn]] void exit(int) override { std::abort(); }

    void close() { player_.close(); }
    TonePlayer& player() { return player_; }

    struct Tone {
        int hz;
        platform::Micros start;
        platform::Micros end;
    };
    std::vector<Tone> tones;  // as the services scheduled them

  private:
    Clock clock_;
    TonePlayer player_{clock_};
};

// The disk driver waits between buffers their length in whole milliseconds, 2 ms for the
// player's 2.7 ms, and so runs a third ahead of the clock, as it is told here too. The tones
// must still follow each other to the sample wherever the game chained them.
TEST(TonePlayer, TheTimeUpTonesFollowEachOtherWithNoGapOnADeviceThatRunsAhead) {
    const test::ScratchDir dir;
    const std::string path = (dir / "chain.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "2", 1);
    std::vector<SpeakerOnly::Tone> tones;
    {
        SpeakerOnly machine;
        Services sv(machine);
        for (int i = 0; i < 10; ++i) {
            sv.play_tone(600, 4);
        }
        sv.play_tone(400, 4);
        machine.wait(machine.now() + 400'000);
        machine.close();
        tones = machine.tones;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    const Samples samples = test::samples_in(path);

    // A wait of the game's that overran a tone's end starts the next one later (a loaded
    // machine does that), so the sound is held against the chains the game made.
    std::vector<Samples> chains;
    for (std::size_t i = 0; i < tones.size(); ++i) {
        if (i == 0 || tones[i].start != tones[i - 1].end) {
            chains.emplace_back();
        }
        ASSERT_EQ(tones[i].end - tones[i].start, 226567);
        const Samples tone = test::square_wave(tones[i].hz, 10875, 48000, ToneRenderer::level);
        chains.back().insert(chains.back().end(), tone.begin(), tone.end());
    }
    std::vector<Samples> sounds;
    for (const test::Sound& sound : test::sounds_in(samples)) {
        sounds.push_back(test::samples_of(samples, sound));
    }
    EXPECT_EQ(sounds, chains);
}

// The device rests once the speaker has been silent for a while, and a tone wakes it: the
// tone sounds whole, at the level and frequency asked for. SDL's disk driver starts its file
// afresh when the device opens again, so the file holds what came after the rest.
TEST(TonePlayer, RestsWhileSilentAndWakesWholeForTheNextTone) {
    const test::ScratchDir dir;
    const std::string path = (dir / "rest.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    unsetenv("SDL_DISKAUDIODELAY");
    {
        SpeakerOnly machine;
        Services sv(machine);
        ASSERT_TRUE(machine.player().awake());
        sv.play_tone(300, 5);
        machine.wait(machine.now() + 500'000);
        machine.player().rest_if_idle();
        EXPECT_TRUE(machine.player().awake()) << "rested half a second after a tone";
        machine.wait(machine.now() + 1'000'000);
        machine.player().rest_if_idle();
        ASSERT_FALSE(machine.player().awake()) << "still awake 1.5 s after a tone";
        sv.play_tone(400, 4);
        EXPECT_TRUE(machine.player().awake());
        machine.wait(machine.now() + 400'000);
        machine.close();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    const Samples samples = test::samples_in(path);
    const std::vector<test::Sound> sounds = test::sounds_in(samples);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(test::samples_of(samples, sounds.front()),
              test::square_wave(400, 10875, 48000, ToneRenderer::level));
}

}  // namespace
}  // namespace kubra::sdl
