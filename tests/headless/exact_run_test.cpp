// exact_run_test.cpp -- a recording made over a jittery real clock replays on the headless machine
// call for call
//
// The window's real clock is simulated: it moves on a little at every call the game makes, and
// more when a sleep wakes late, and keys are pressed at random real times, often while the game
// is drawing. Whatever the timing, the headless machine given the recording must show the game
// the same clock and keys, so that every picture, text and tone comes at the same virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "platform/pc_keys.h"
#include "platform/picture/digest.h"
#include "platform/script/exact_run.h"
#include "platform/script/key_script.h"
#include "services/services.h"
#include "shell/run_game.h"
#include "state/game_state.h"
#include "support/files.h"

namespace kubra::script {
namespace {

using platform::Micros;

// Every clock reading of the game, and what it showed, wrote, sounded and took, each with the
// game's time then: the game's own view of whichever machine it runs on, in front of it.
class Logged final : public platform::Machine {
  public:
    Logged(platform::Machine& inner, std::vector<std::string>& log) : inner_(inner), log_(log) {}

    double start_time_of_day() override { return inner_.start_time_of_day(); }
    Micros now() override {
        const Micros time = inner_.now();
        log_.push_back("now " + std::to_string(time));
        return time;
    }
    void show_page(const platform::Page& page, const platform::PageRows& changed) override {
        note("present " + std::to_string(picture::page_digest(page)));
        inner_.show_page(page, changed);
    }
    int take_key() override {
        const int key = inner_.take_key();
        if (key != platform::no_key) {
            note("key " + std::to_string(key));
        }
        return key;
    }
    void schedule_tone(int hz, Micros start, Micros end) override {
        note("tone " + std::to_string(hz) + " " + std::to_string(start) + " " +
             std::to_string(end));
        inner_.schedule_tone(hz, start, end);
    }
    void silence() override { inner_.silence(); }
    void wait(Micros until) override { inner_.wait(until); }
    [[noreturn]] void exit(int status) override {
        note("end " + std::to_string(status));
        inner_.exit(status);
        std::abort();  // the inner machine's exit does not return either
    }
    void on_service_call() override { inner_.on_service_call(); }
    void on_print(int row, int column, int colour, std::string_view text) override {
        note("print " + std::to_string(row) + " " + std::to_string(column) + " " +
             std::to_string(colour) + " " + std::string(text));
    }

  private:
    void note(const std::string& what) {
        log_.push_back(std::to_string(inner_.now()) + " " + what);
    }

    platform::Machine& inner_;
    std::vector<std::string>& log_;
};

struct Press {
    Micros real = 0;
    int key = platform::no_key;
};

struct Ended {};

// The window's machine in a recording or a replay, as far as the game can tell it: ExactRun
// over a real clock that moves on at every call, which the headless machine is held against.
class SimulatedWindow final : public platform::Machine {
  public:
    SimulatedWindow(ExactRun exact, std::vector<Press> presses, std::uint32_t seed,
                    Micros last_real)
        : exact_(std::move(exact)),
          presses_(std::move(presses)),
          random_(seed),
          last_real_(last_real) {}

    double start_time_of_day() override { return 45296.78; }
    Micros now() override {
        pass(3);
        return exact_.now();
    }
    void show_page(const platform::Page&, const platform::PageRows&) override { pass(300); }
    int take_key() override {
        pass(3);
        return exact_.take_key();
    }
    void schedule_tone(int, Micros, Micros) override { pass(20); }
    void silence() override {}
    void wait(Micros until) override {
        const std::optional<Micros> target = exact_.begin_wait(until);
        if (!target) {
            return;
        }
        if (!exact_.keys_arrived()) {
            const Micros woken =
                next_ < presses_.size() ? std::min(*target, presses_[next_].real) : *target;
            // A sleep wakes a little late, never early.
            real_ = std::max(real_, woken) + late(400);
            arrivals();
        }
        exact_.end_wait(*target, real_);
    }
    [[noreturn]] void exit(int) override { throw Ended{}; }
    void on_service_call() override { pass(40); }

  private:
    Micros late(Micros most) {
        return static_cast<Micros>(random_() % static_cast<unsigned>(most));
    }
    void pass(Micros most) {
        real_ += late(most);
        arrivals();
        if (real_ > last_real_) {
            throw Ended{};
        }
    }
    void arrivals() {
        for (; next_ < presses_.size() && presses_[next_].real <= real_; ++next_) {
            exact_.arrive(presses_[next_].key);
        }
    }

    ExactRun exact_;
    std::vector<Press> presses_;
    std::size_t next_ = 0;
    std::mt19937 random_;
    Micros real_ = 0;
    Micros last_real_;
};

std::vector<Press> random_presses(std::uint32_t seed, Micros last_real) {
    using platform::scan_key;
    // Mostly moves, enough Enter and Space to get through the menus and screens; Up more than
    // Down, so that the title menu seldom comes to "Quit", and no Esc, so that runs are long.
    const int up = scan_key(platform::scan_up);
    const int down = scan_key(platform::scan_down);
    const int left = scan_key(platform::scan_left);
    const int right = scan_key(platform::scan_right);
    const int enter = platform::char_enter;
    const int space = platform::char_space;
    const std::vector<int> keys{left, right, left, right, left,  right, up,
                                up,   '8',   down, enter, space, space};
    std::mt19937 random(seed);
    std::vector<Press> presses;
    for (Micros t = 0; t < last_real;) {
        // Now bursts a few milliseconds apart, now pauses of up to a second.
        t += random() % 4 == 0 ? static_cast<Micros>(random() % 1'000'000)
                               : static_cast<Micros>(random() % 8'000);
        presses.push_back({t, keys[random() % keys.size()]});
    }
    return presses;
}

// Runs the game until its end, or until the machine stops it.
void play(platform::Machine& machine, std::vector<std::string>& log) {
    Logged logged(machine, log);
    Services services(logged);
    GameState state;
    try {
        run_game(state, services);
    } catch (const Ended&) {
    } catch (const headless::ProgramEnded&) {
    } catch (const headless::RunStopped&) {
    }
}

TEST(ExactRun, ARecordingReplaysOnTheHeadlessMachineCallForCall) {
    constexpr Micros last_real = 90 * platform::micros_per_second;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::string recording;
        std::vector<std::string> window_log;
        SimulatedWindow window(ExactRun::recording([&recording](Micros time, int code) {
                                   recording += script::key_line(time, code);
                               }),
                               random_presses(seed, last_real), seed, last_real);
        play(window, window_log);
        recording = script::clock_line(window.start_time_of_day()) + recording;

        const script::KeyScript script = script::parse_key_script(recording);
        headless::MachineSetup setup;
        setup.clock = *script.clock;
        setup.keys = script.keys;
        setup.until = 2 * last_real;
        headless::HeadlessMachine replay(setup);
        std::vector<std::string> replay_log;
        play(replay, replay_log);

        // The recording may stop in the middle of a run the replay goes on with.
        ASSERT_FALSE(window_log.empty());
        const auto common = std::min(std::ssize(window_log), std::ssize(replay_log));
        const auto differ =
            std::mismatch(window_log.begin(), window_log.begin() + common, replay_log.begin());
        ASSERT_TRUE(differ.first == window_log.begin() + common)
            << "call " << differ.first - window_log.begin() << ": the window saw \""
            << *differ.first << "\", the replay \"" << *differ.second << "\"";
        EXPECT_GE(replay_log.size(), window_log.size()) << "the replay ended first";
    }
}

// The window replays a key script as the headless machine plays it, every key of it: the
// wait point's script has up to 100 keys waiting at once, far more than a PC's buffer holds.
TEST(ExactRun, AReplayInTheWindowKeepsEveryKeyAsTheHeadlessMachineDoes) {
    const script::KeyScript script = script::parse_key_script(
        test::file_text(KUBRA_SOURCE_DIR "/tests/game/scripts/wait-point-level-two.keys"));
    constexpr Micros last_real = 60 * platform::micros_per_second;
    SimulatedWindow window(ExactRun::replay(script.keys, ExactRun::endless), {}, 7, last_real);
    std::vector<std::string> window_log;
    play(window, window_log);

    headless::MachineSetup setup;
    setup.clock = window.start_time_of_day();
    setup.keys = script.keys;
    setup.until = last_real;
    headless::HeadlessMachine headless(setup);
    std::vector<std::string> headless_log;
    play(headless, headless_log);

    // "TIME key CODE", as Logged writes a key taken.
    const auto keys_taken = std::count_if(
        window_log.begin(), window_log.end(),
        [](const std::string& line) { return line.compare(line.find(' ') + 1, 4, "key ") == 0; });
    EXPECT_EQ(keys_taken, std::ssize(script.keys));
    const auto common = std::min(std::ssize(window_log), std::ssize(headless_log));
    ASSERT_GT(common, 0);
    EXPECT_TRUE(std::equal(window_log.begin(), window_log.begin() + common, headless_log.begin()));
}

}  // namespace
}  // namespace kubra::script
