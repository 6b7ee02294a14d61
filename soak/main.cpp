// main.cpp -- kubra-soak: the game on the headless machine for hours of seeded random play, watched
//
//   kubra-soak [--first SEED] [--seeds N] [--hours H] [--minutes M] [--route FILE] [--out DIR]
//
// Plays seeds from --first on (1), each until the game ends or for --minutes of virtual
// time (10), until at least --seeds seeds (100) and --hours virtual hours (0) are done.
// Every picture in play is checked (play_watch.h). The first rule broken stops the soak
// with status 1, the seed and the key script that replays it, written to --out (.), with
// the runner command to run it. A summary goes to standard output.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/output/output_file.h"
#include "platform/script/quoted.h"
#include "platform/script/seconds.h"
#include "soak_case.h"
#include "watched_run.h"

namespace {

using kubra::platform::Micros;
using kubra::platform::micros_per_second;
using kubra::soak::SoakCase;

struct Settings {
    std::uint64_t first = 1;
    std::uint64_t seeds = 100;
    double hours = 0;
    double minutes = 10;
    std::string route = KUBRA_SOURCE_DIR "/tests/game/scripts/level-one-won.keys";
    std::string out = ".";
};

struct Totals {
    std::uint64_t seeds = 0;
    std::uint64_t before_midnight = 0;
    std::uint64_t ended = 0;
    Micros virtual_time = 0;
    kubra::soak::WatchCounts counts;
};

void add_counts(const kubra::soak::WatchCounts& counts, Totals& totals) {
    totals.counts.pictures_in_play += counts.pictures_in_play;
    for (std::size_t level = 1; level <= 2; ++level) {
        totals.counts.set_ups[level] += counts.set_ups[level];
        totals.counts.wins[level] += counts.wins[level];
    }
    totals.counts.deaths += counts.deaths;
    totals.counts.countdown_ticks += counts.countdown_ticks;
    totals.counts.midnights_in_play += counts.midnights_in_play;
}

// The seed's key script beside the output, and the commands that replay the run up to the
// moment the rule broke.
void report_broken(const SoakCase& c, const Settings& settings,
                   const kubra::soak::WatchedRun& verdict) {
    const std::string name = "soak-" + std::to_string(c.seed);
    const std::string keys_path = settings.out + "/" + name + ".keys";
    const std::string trace_path = settings.out + "/" + name + ".jsonl";
    const std::string keys =
        "# kubra-soak seed " + std::to_string(c.seed) + ": " + verdict.broken + '\n' + c.script;
    std::string unwritten;
    try {
        kubra::output::write_file(
            keys_path, {reinterpret_cast<const std::uint8_t*>(keys.data()), keys.size()});
    } catch (const kubra::output::OutputError& error) {
        unwritten = error.what();
    }
    char clock[32];
    std::snprintf(clock, sizeof clock, "%.2f", c.clock);
    std::cerr << "kubra-soak: seed " << c.seed << ", clock " << clock << ", at "
              << kubra::script::format_seconds(verdict.end_time) << " s: " << verdict.broken << '\n'
              << "  replay: kubra-headless --keys " << keys_path << " --until "
              << kubra::script::format_seconds(verdict.end_time + 1) << " --trace " << trace_path
              << '\n'
              << "  watch it again: kubra-soak --first " << c.seed << " --seeds 1 --minutes "
              << settings.minutes << " --out " << settings.out << '\n';
    if (!unwritten.empty()) {
        std::cerr << "kubra-soak: " << unwritten << '\n';
    }
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "kubra-soak: cannot read " << kubra::script::escaped(path) << '\n';
        std::exit(2);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

[[noreturn]] void refuse(const std::string& message) {
    std::cerr << "kubra-soak: " << message << '\n';
    std::exit(2);
}

// A seed or a count of seeds: digits only, and no more than 64 bits hold.
std::uint64_t whole_number(std::string_view option, const std::string& value) {
    std::uint64_t n = 0;
    const char* last = value.data() + value.size();
    const auto [end, error] = std::from_chars(value.data(), last, n);
    if (value.empty() || error != std::errc{} || end != last) {
        refuse(std::string(option) + " wants a whole number, not " + kubra::script::quoted(value));
    }
    return n;
}

// Hours or minutes of virtual time, 0 or more (above 0 when `above_zero`), and few enough
// that their microseconds count is sure to fit.
double play_time(std::string_view option, const std::string& value, double unit_seconds,
                 bool above_zero) {
    double t = 0;
    const char* last = value.data() + value.size();
    const auto [end, error] = std::from_chars(value.data(), last, t);
    const double micros = t * unit_seconds * static_cast<double>(micros_per_second);
    if (value.empty() || error != std::errc{} || end != last || !(micros >= 0) || micros > 1e18 ||
        (above_zero && micros < 1)) {
        refuse(std::string(option) + " wants " +
               (above_zero ? "a time above 0" : "a time, 0 or more") + ", not " +
               kubra::script::quoted(value));
    }
    return t;
}

// Not CLI11: Debian 12's (2.1.2) reads -1 as 2^64 - 1 and words errors its own; this is less.
Settings parse_arguments(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 == argc) {
            refuse(kubra::script::quoted(option) + " needs a value");
        }
        const std::string value = argv[++i];
        if (option == "--first") {
            settings.first = whole_number(option, value);
        } else if (option == "--seeds") {
            settings.seeds = whole_number(option, value);
        } else if (option == "--hours") {
            settings.hours = play_time(option, value, 3600, false);
        } else if (option == "--minutes") {
            settings.minutes = play_time(option, value, 60, true);
        } else if (option == "--route") {
            settings.route = value;
        } else if (option == "--out") {
            settings.out = value;
        } else {
            refuse("unknown argument " + kubra::script::quoted(option));
        }
    }
    return settings;
}

}  // namespace

int main(int argc, char** argv) {
    const Settings settings = parse_arguments(argc, argv);
    const std::string route = settings.route.empty() ? "" : read_file(settings.route);
    const auto until = static_cast<Micros>(settings.minutes * 60 * micros_per_second);
    const auto hours = static_cast<Micros>(settings.hours * 3600 * micros_per_second);
    const auto started = std::chrono::steady_clock::now();

    Totals totals;
    for (std::uint64_t seed = settings.first;
         totals.seeds < settings.seeds || totals.virtual_time < hours; ++seed) {
        const SoakCase c = kubra::soak::make_case(seed, until, route);
        const kubra::soak::WatchedRun verdict = kubra::soak::run_watched(c.script, until);
        add_counts(verdict.counts, totals);
        if (!verdict.broken.empty()) {
            report_broken(c, settings, verdict);
            return 1;
        }
        ++totals.seeds;
        totals.before_midnight += c.seed % 3 == 0 ? 1 : 0;
        totals.ended += verdict.ended ? 1 : 0;
        totals.virtual_time += verdict.end_time;
    }

    const double real_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double virtual_seconds =
        static_cast<double>(totals.virtual_time) / static_cast<double>(micros_per_second);
    const kubra::soak::WatchCounts& n = totals.counts;
    std::printf(
        "kubra-soak: every rule held over %llu seeds from %llu, %.2f virtual hours\n"
        "  %llu started shortly before midnight; %d midnights passed in play\n"
        "  %llu runs ended by the game, the others at %.1f minutes\n"
        "  %lld pictures in play checked; set-ups: level one %d, level two %d\n"
        "  deaths %d; won: level one %d, level two %d; countdown ticks %d\n"
        "  %.1f s of real time, %.0f times real time\n",
        static_cast<unsigned long long>(totals.seeds),
        static_cast<unsigned long long>(settings.first), virtual_seconds / 3600.0,
        static_cast<unsigned long long>(totals.before_midnight), n.midnights_in_play,
        static_cast<unsigned long long>(totals.ended), settings.minutes,
        static_cast<long long>(n.pictures_in_play), n.set_ups[1], n.set_ups[2], n.deaths, n.wins[1],
        n.wins[2], n.countdown_ticks, real_seconds, virtual_seconds / real_seconds);
    return 0;
}
