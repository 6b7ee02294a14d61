// tone_renderer_test.cpp -- the speaker's samples: exact lengths, back-to-back chains, level,
// silence, pause
#include "platform/sdl/tone_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "support/names.h"
#include "support/sounds.h"

namespace kubra::sdl {
namespace {

using kubra::test::case_name;
using kubra::test::PrintTo;

using platform::Micros;
using test::Samples;

constexpr int rate = 48000;
// The machine times of the game's tones: 132 timer periods (4 ticks) and 165 (5 ticks),
// and the one period before its end within which the next tone of a chain is queued.
constexpr Micros four_ticks = 226567;
constexpr Micros five_ticks = 283209;
constexpr Micros one_period = 1716;

// The wave a tone should give, from its first sample.
Samples ideal_wave(int hz, std::int64_t length, int at_rate = rate) {
    return test::square_wave(hz, length, at_rate, ToneRenderer::level);
}

// A tone the game asks for at machine time `at`.
struct Request {
    Micros at;
    int hz;
    Micros start;
    Micros end;
};

// How a device asks for buffers: `buffer` samples at a time, `pace` times as fast as the
// machine's clock (SDL's disk writer runs 6.7 % fast by default), each request up to
// `jitter` late but never before the one before it is done.
struct Device {
    const char* name;
    int buffer;
    double pace;
    Micros jitter;
};

// Plays the requests through a renderer on the device until machine time `until`, as
// the tone player does: a buffer cut short is asked for again when the next request
// comes or at the renderer's deadline.
Samples play(const Device& device, const std::vector<Request>& requests, Micros until,
             int at_rate = rate, int volume = ToneRenderer::loudest) {
    ToneRenderer renderer(at_rate, device.buffer + at_rate / 500);
    renderer.set_volume(volume);
    std::mt19937 random(7);
    std::uniform_int_distribution<Micros> lateness(0, device.jitter);
    const double buffer_micros = device.buffer * 1e6 / at_rate / device.pace;
    Samples out;
    Samples buffer(static_cast<std::size_t>(device.buffer));
    std::size_t next = 0;
    Micros done_at = 0;
    for (int k = 1;; ++k) {
        Micros now = std::max<Micros>(done_at, std::llround(k * buffer_micros) + lateness(random));
        if (now >= until) {
            return out;
        }
        std::size_t filled = 0;
        while (true) {
            for (; next < requests.size() && requests[next].at <= now; ++next) {
                renderer.schedule(requests[next].hz, requests[next].start, requests[next].end);
            }
            filled += renderer.render(std::span(buffer).subspan(filled), now);
            if (filled == buffer.size()) {
                break;
            }
            now = renderer.chain_deadline();
            if (next < requests.size()) {
                now = std::min(now, requests[next].at);
            }
        }
        done_at = now;
        out.insert(out.end(), buffer.begin(), buffer.end());
    }
}

std::int64_t first_sound(const Samples& samples) {
    return std::find_if(samples.begin(), samples.end(), [](std::int16_t s) { return s != 0; }) -
           samples.begin();
}

const Device devices[] = {
    {"in_step", 256, 1.0, 0},
    {"late_by_up_to_a_buffer", 256, 1.0, 5000},
    {"disk_writer_fast", 256, 16.0 / 15, 0},  // 5.3 ms buffers every 5 ms
    {"slow", 1024, 0.97, 300},
};

class ToneRendererOnDevice : public testing::TestWithParam<Device> {};

INSTANTIATE_TEST_SUITE_P(Devices, ToneRendererOnDevice, testing::ValuesIn(devices),
                         case_name<Device>);

TEST_P(ToneRendererOnDevice, EachToneIsItsDurationToTheSampleAtAQuarterOfFullScale) {
    static_assert(ToneRenderer::level * 4 == 32768);
    struct Case {
        int hz;
        Micros duration;
        int at_rate;
        std::int64_t samples;  // the duration at the rate, rounded
    };
    const Case cases[] = {
        {300, five_ticks, 48000, 13594}, {400, four_ticks, 48000, 10875},
        {600, four_ticks, 48000, 10875}, {300, five_ticks, 44100, 12490},
        {600, four_ticks, 44100, 9992},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.hz << " Hz for " << c.duration << " us at " << c.at_rate);
        const Micros start = 100'000;
        const Samples out =
            play(GetParam(), {{start, c.hz, start, start + c.duration}}, 1'000'000, c.at_rate);
        const std::int64_t first = first_sound(out);
        ASSERT_LT(first, std::ssize(out));
        const Samples expected = ideal_wave(c.hz, c.samples, c.at_rate);
        ASSERT_GE(std::ssize(out), first + c.samples + 1);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin() + first));
        EXPECT_TRUE(std::all_of(out.begin() + first + c.samples, out.end(),
                                [](std::int16_t s) { return s == 0; }));
    }
}

// Level two's time-up: ten 600 Hz tones and the 400 Hz death tone, each asked for within
// the last timer period of the one before (a little later when the game's wait overruns)
// and starting at its end in machine time.
std::vector<Request> time_up_tones() {
    std::mt19937 random(3);
    std::uniform_int_distribution<Micros> overrun(0, one_period - 1);
    std::vector<Request> requests;
    Micros start = 200'000;
    for (int i = 0; i < 11; ++i) {
        const Micros asked = i == 0 ? start : start - one_period + overrun(random);
        requests.push_back({asked, i < 10 ? 600 : 400, start, start + four_ticks});
        start += four_ticks;
    }
    return requests;
}

// Where the time-up's tones are over, and silence has followed them for a while.
constexpr Micros after_time_up = 200'000 + 11 * four_ticks + 200'000;

TEST_P(ToneRendererOnDevice, ChainedTonesFollowEachOtherWithNoGapAndNoOverlap) {
    const Samples out = play(GetParam(), time_up_tones(), after_time_up);

    Samples expected;
    for (int i = 0; i < 11; ++i) {
        const Samples tone = ideal_wave(i < 10 ? 600 : 400, 10875);
        expected.insert(expected.end(), tone.begin(), tone.end());
    }
    const std::int64_t first = first_sound(out);
    ASSERT_GE(std::ssize(out), first + std::ssize(expected));
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin() + first));
    EXPECT_TRUE(std::all_of(out.begin() + first + std::ssize(expected), out.end(),
                            [](std::int16_t s) { return s == 0; }));
}

// A quieter speaker, or a silent one, gives the same samples at the same places scaled down:
// the tones keep their timing, and so does every buffer the device is handed.
TEST_P(ToneRendererOnDevice, AtEveryVolumeTheTonesKeepTheirSamplesAndOnlyTheirHeightChanges) {
    const Samples loud = play(GetParam(), time_up_tones(), after_time_up);
    struct Case {
        int volume;
        std::int16_t height;
    };
    const Case cases[] = {{100, 8192}, {50, 4096}, {33, 2703}, {1, 81},
                          {0, 0},      {-5, 0},    {250, 8192}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume);
        const Samples out = play(GetParam(), time_up_tones(), after_time_up, rate, c.volume);
        ASSERT_EQ(out.size(), loud.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const int expected = loud[i] == 0 ? 0 : (loud[i] > 0 ? c.height : -c.height);
            differing += out[i] == expected ? 0u : 1u;
        }
        EXPECT_EQ(differing, 0u);
    }
}

// The first tone after a rest is placed by the buffer before it: the time of that request
// is the sample one lead past its first, so the sound lags the game by the lead alone and
// still never falls into a buffer already given out.
TEST(ToneRenderer, AToneAfterARestStartsOneLeadAfterTheLastBufferBegan) {
    const std::int64_t lead = 240 + 96;
    for (const Micros after : {Micros{0}, Micros{1000}, Micros{4999}}) {
        SCOPED_TRACE(after);
        ToneRenderer renderer(rate, lead);
        Samples buffer(240);
        renderer.render(buffer, 10'000);
        renderer.schedule(300, 10'000 + after, 10'000 + after + five_ticks);
        Samples out;
        for (Micros now = 15'000; now < 400'000; now += 5000) {
            renderer.render(buffer, now);
            out.insert(out.end(), buffer.begin(), buffer.end());
        }
        EXPECT_EQ(240 + first_sound(out),
                  lead + std::llround(static_cast<double>(after) * rate / 1e6));
    }
}

// While the device rests (closed) no buffer is asked for and the sample count stands still;
// the first tone after it is placed from the restart, one lead after it, as after a rest
// with the device open, and not by the mapping of the last tone before the rest.
TEST(ToneRenderer, AToneAfterTheDeviceRestedStartsOneLeadAfterTheRestart) {
    const std::int64_t lead = 240 + 96;
    ToneRenderer renderer(rate, lead);
    Samples buffer(240);
    renderer.render(buffer, 0);
    renderer.schedule(300, 0, five_ticks);
    for (Micros now = 5000; now < 400'000; now += 5000) {
        renderer.render(buffer, now);
    }
    ASSERT_TRUE(renderer.resting());
    const Micros woken = 7'000'000;
    renderer.restart(woken);
    renderer.schedule(400, woken + 1000, woken + 1000 + four_ticks);
    EXPECT_FALSE(renderer.resting());
    Samples out;
    for (Micros now = woken; now < woken + 300'000; now += 5000) {
        renderer.render(buffer, now);
        out.insert(out.end(), buffer.begin(), buffer.end());
    }
    EXPECT_EQ(first_sound(out), lead + 48);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0), std::ssize(out) - 10875);
}

// A tone placed late moves the mapping with it, so that a tone 1 ms after it still
// comes 1 ms (48 samples) after it.
TEST(ToneRenderer, AToneTooLateForItsPlaceStartsAtOnceAndKeepsItsLength) {
    ToneRenderer renderer(rate, 336);
    Samples buffer(240);
    Micros now = 10'000;
    for (; now <= 40'000; now += 5000) {
        renderer.render(buffer, now);
    }
    // It started at 10 ms, but the game was held up for 30 ms before it asked for it.
    const Micros end = 10'000 + five_ticks;
    renderer.schedule(300, 10'000, end);
    Samples out;
    for (; now < 700'000; now += 5000) {
        if (now == 295'000) {
            renderer.schedule(400, end + 1000, end + 1000 + four_ticks);
        }
        renderer.render(buffer, now);
        out.insert(out.end(), buffer.begin(), buffer.end());
    }
    Samples expected = ideal_wave(300, 13594);
    expected.insert(expected.end(), 48, 0);
    const Samples second = ideal_wave(400, 10875);
    expected.insert(expected.end(), second.begin(), second.end());
    ASSERT_EQ(first_sound(out), 0);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()));
    EXPECT_EQ(std::count(out.begin(), out.end(), 0), std::ssize(out) - 13594 - 10875);
}

TEST(ToneRenderer, SilenceCutsTheToneAtOnceAndDropsTheQueuedOne) {
    ToneRenderer renderer(rate, 336);
    Samples buffer(240);
    renderer.render(buffer, 0);
    renderer.schedule(400, 0, four_ticks);
    renderer.render(buffer, 5000);
    renderer.render(buffer, 10'000);
    ASSERT_NE(buffer.back(), 0);
    renderer.schedule(600, four_ticks, 2 * four_ticks);
    renderer.silence();
    for (Micros now = 15'000; now < 3 * four_ticks; now += 5000) {
        ASSERT_EQ(renderer.render(buffer, now), buffer.size());
        ASSERT_TRUE(
            std::all_of(buffer.begin(), buffer.end(), [](std::int16_t s) { return s == 0; }))
            << "at " << now;
    }
}

// The machine's clock stands still while the game is paused; the tone goes on afterwards
// from the sample where it stopped, and keeps its length and its wave.
TEST(ToneRenderer, APausedToneGoesOnWhereItStopped) {
    ToneRenderer renderer(rate, 336);
    Samples buffer(240);
    Samples sound;
    const auto take = [&](Micros now) {
        renderer.render(buffer, now);
        std::copy_if(buffer.begin(), buffer.end(), std::back_inserter(sound),
                     [](std::int16_t s) { return s != 0; });
    };
    renderer.render(buffer, 0);
    renderer.schedule(300, 0, five_ticks);
    Micros now = 5000;
    for (; now < 100'000; now += 5000) {
        take(now);
    }
    renderer.set_paused(true);
    const std::int64_t stopped_at = renderer.position();
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(renderer.render(buffer, now), buffer.size());
        ASSERT_TRUE(
            std::all_of(buffer.begin(), buffer.end(), [](std::int16_t s) { return s == 0; }));
    }
    EXPECT_EQ(renderer.position(), stopped_at);
    renderer.set_paused(false);
    for (; now < 600'000; now += 5000) {
        take(now);
    }
    EXPECT_EQ(sound, ideal_wave(300, 13594));
}

// A device that asks ahead of the machine's clock reaches a tone's end before the game
// has queued the next: the renderer holds there until the tone comes or its time is past.
TEST(ToneRenderer, ABufferStopsAtAToneEndOnlyWhileAChainedToneMayStillCome) {
    for (const bool chained : {true, false}) {
        SCOPED_TRACE(chained ? "a tone chained" : "no tone chained");
        ToneRenderer renderer(rate, 336);
        Samples buffer(240);
        renderer.render(buffer, 0);
        renderer.schedule(600, 0, four_ticks);
        std::size_t filled = buffer.size();
        Micros now = 0;
        while (filled == buffer.size()) {
            now += 4000;  // a fifth sooner than the buffers' 5 ms
            filled = renderer.render(buffer, now);
            ASSERT_LT(now, four_ticks);
        }
        EXPECT_EQ(renderer.position(), 336 + 10875);
        const std::span rest = std::span(buffer).subspan(filled);
        EXPECT_EQ(renderer.render(rest, now), 0u);
        EXPECT_EQ(renderer.chain_deadline(), four_ticks + 1000);
        if (chained) {
            renderer.schedule(400, four_ticks, 2 * four_ticks);
        } else {
            now = renderer.chain_deadline();
        }
        ASSERT_EQ(renderer.render(rest, now), rest.size());
        EXPECT_EQ(rest.front(), chained ? ToneRenderer::level : 0);
    }
}

}  // namespace
}  // namespace kubra::sdl
