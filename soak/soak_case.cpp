// soak_case.cpp -- seeded key scripts for the soak
#include "soak_case.h"

#include <array>

#include "platform/script/key_script.h"

namespace kubra::soak {

namespace {

using platform::Micros;
using platform::micros_per_second;

// splitmix64: small, and the same numbers on every machine and library.
class Dice {
  public:
    explicit Dice(std::uint64_t seed) : state_(seed) {}
    // Unsigned arithmetic wraps by definition, so the sequence depends on the seed alone.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }
    // 0 to n - 1.
    std::uint64_t below(std::uint64_t n) { return next() % n; }
    // low can come up, high cannot, and high must be greater than low, as below() divides by the
    // difference.
    Micros between(Micros low, Micros high) {
        return low + static_cast<Micros>(below(static_cast<std::uint64_t>(high - low)));
    }

  private:
    std::uint64_t state_;
};

// After the route, level two's briefing waits for Space; the level is set up at 20 s.
constexpr std::string_view after_route = "19 space\n20 space\n";
// Random keys start one second after the last Space above.
constexpr Micros route_end = 21 * micros_per_second;

std::string_view random_key(Dice& dice) {
    static constexpr std::array<std::string_view, 8> moves{"up", "down", "left", "right",
                                                           "8",  "2",    "4",    "6"};
    static constexpr std::array<std::string_view, 6> others{"q", "x", "1", "5", "#", "y"};
    // Out of 1000 draws on average 640 are moves, 150 Enter, 110 Space, 3 Esc and 97 other keys.
    const std::uint64_t r = dice.below(1000);
    if (r < 640) {
        return moves[dice.below(moves.size())];
    }
    if (r < 790) {
        return "enter";
    }
    if (r < 900) {
        return "space";
    }
    if (r < 903) {
        return "esc";
    }
    return others[dice.below(others.size())];
}

}  // namespace

SoakCase make_case(std::uint64_t seed, Micros until, std::string_view route) {
    // All choices draw from this one sequence, so adding or moving a draw changes the scripts of
    // existing seeds.
    Dice dice(seed);
    SoakCase c;
    c.seed = seed;
    constexpr std::uint64_t day_hundredths = 8'640'000;
    // Gives 86250.01 to 86390.00, which is 10 to about 150 seconds before midnight. Other seeds
    // stay at or below 85799.99, at least ten minutes before it.
    if (seed % 3 == 0) {
        c.clock = static_cast<double>(day_hundredths - 1000 - dice.below(14'000)) / 100.0;
    } else {
        c.clock = static_cast<double>(dice.below(day_hundredths - 60'000)) / 100.0;
    }
    c.route = seed % 2 == 1 && !route.empty();

    c.script = script::clock_line(c.clock);
    Micros t = 300'000;
    if (c.route) {
        c.script += route;
        // Keeps the first line of after_route from running into the route's last line.
        if (!c.script.empty() && c.script.back() != '\n') {
            c.script += '\n';
        }
        c.script += after_route;
        t = route_end;
    }
    // Each pause is at least 30 ms, so the loop ends. A route with until at or below 21 s gets no
    // random keys.
    while (t < until) {
        c.script += script::format_seconds(t);
        const int keys = dice.below(20) == 0 ? 2 : 1;
        for (int i = 0; i < keys; ++i) {
            c.script += ' ';
            c.script += random_key(dice);
        }
        c.script += '\n';
        // Short pauses make up 65 percent, medium ones 25 and long ones of 2 to 12 seconds 10.
        const std::uint64_t pause = dice.below(100);
        if (pause < 65) {
            t += dice.between(30'000, 300'000);
        } else if (pause < 90) {
            t += dice.between(300'000, 2'000'000);
        } else {
            t += dice.between(2'000'000, 12'000'000);
        }
    }
    return c;
}

}  // namespace kubra::soak
