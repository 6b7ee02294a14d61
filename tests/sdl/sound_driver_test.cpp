// sound_driver_test.cpp -- which of SDL's sound drivers the player asks for, unless told
#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/clock.h"
#include "platform/sdl/tone_player.h"

namespace kubra::sdl {
namespace {

// Each test starts SDL's sound afresh, as the game does once.
class SoundDriver : public testing::Test {
  protected:
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
    const Clock clock_;
};

// SDL itself would try PulseAudio's first, which is slower to the first tone where
// pipewire-pulse answers for it. Whatever this machine has, the order asked for shows.
TEST_F(SoundDriver, PipeWiresOwnComesBeforePulseAudiosWhenNoneIsGiven) {
    unsetenv("SDL_AUDIODRIVER");
    const TonePlayer player(clock_);
    const char* asked = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(std::string(asked).rfind("pipewire,pulseaudio,", 0), 0u) << asked;
}

TEST_F(SoundDriver, TheOneGivenIsTheOneTaken) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const TonePlayer player(clock_);
    ASSERT_TRUE(player.awake());
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
}

}  // namespace
}  // namespace kubra::sdl
