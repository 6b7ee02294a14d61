// tone_latency.cpp -- how soon a tone sounds after the game asks for it, the device resting or
// awake
//
// Runs the real tone player on SDL's audio driver of the environment (dummy or disk: the
// machine time of each buffer is all that is read) and times, for each tone, from the call
// to the place of its first sample in the sound: the machine time at which the device asked
// for the buffer that holds it, plus the sample's offset in that buffer. A real device plays
// a buffer one to two buffers after it asks for it; that is not in these figures. Tones come
// in turn after a rest of the device (it has to open again) and with it awake (0.5 s after
// the last tone). The time the call itself takes is the game's own wait for the device.
//
//   kubra-tone-latency [TONES]   (default 40 of each)
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <thread>
#include <vector>

#include "platform/pc_timer.h"
#include "platform/sdl/clock.h"
#include "platform/sdl/tone_player.h"

namespace {

using kubra::platform::Micros;

// The first sample of sound the device was handed, in machine time; 0 while none.
struct Listener {
    int rate = 0;
    std::atomic<Micros> first_sound{0};
};

void on_buffer(void* context, Micros asked_at, std::span<const std::int16_t> samples) {
    auto* listener = static_cast<Listener*>(context);
    if (listener->first_sound.load() != 0) {
        return;
    }
    const auto sound = std::find_if(samples.begin(), samples.end(), [](auto s) { return s != 0; });
    if (sound != samples.end()) {
        listener->first_sound = asked_at + (sound - samples.begin()) *
                                               kubra::platform::micros_per_second / listener->rate;
    }
}

void sleep_micros(Micros micros) {
    std::this_thread::sleep_for(std::chrono::microseconds(micros));
}

Micros median(std::vector<Micros> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 == 1 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void print(const char* kind, const std::vector<Micros>& latency, const std::vector<Micros>& call) {
    std::printf(
        "%-14s tone after call: median %6.2f ms  max %6.2f ms | the call: median %6.3f ms  max "
        "%6.3f ms\n",
        kind, static_cast<double>(median(latency)) / 1000,
        static_cast<double>(*std::max_element(latency.begin(), latency.end())) / 1000,
        static_cast<double>(median(call)) / 1000,
        static_cast<double>(*std::max_element(call.begin(), call.end())) / 1000);
}

}  // namespace

int main(int argc, char** argv) {
    const int tones = argc > 1 ? std::atoi(argv[1]) : 40;
    constexpr int hz = 400;
    constexpr Micros four_ticks =
        kubra::platform::tone_length(4 * kubra::platform::tone_periods_per_tick);
    kubra::sdl::Clock clock;
    kubra::sdl::TonePlayer player(clock);
    if (!player.awake()) {
        return 1;
    }
    Listener listener;
    listener.rate = 48000;
    player.set_buffer_hook(on_buffer, &listener);
    std::vector<Micros> rested_latency, rested_call, awake_latency, awake_call;
    for (int i = 0; i < 2 * tones; ++i) {
        const bool rested = i % 2 == 0;
        if (rested) {
            while (player.awake()) {
                sleep_micros(50'000);
                player.rest_if_idle();
            }
        }
        // Not in step with the device's buffers.
        sleep_micros(std::rand() % 6000);
        listener.first_sound = 0;
        const Micros called = clock.now();
        player.schedule(hz, called, called + four_ticks);
        const Micros returned = clock.now();
        sleep_micros(four_ticks + 500'000);
        if (listener.first_sound == 0) {
            std::fprintf(stderr, "kubra-tone-latency: tone %d was never heard\n", i);
            return 1;
        }
        (rested ? rested_latency : awake_latency).push_back(listener.first_sound - called);
        (rested ? rested_call : awake_call).push_back(returned - called);
    }
    std::printf("audio driver %s, %d tones each\n", SDL_GetCurrentAudioDriver(), tones);
    print("device rested", rested_latency, rested_call);
    print("device awake", awake_latency, awake_call);
    player.close();
    SDL_Quit();
    return 0;
}
