// main.cpp -- kubra-headless: the game on the virtual machine, driven by a key script
//
//   kubra-headless [--clock SECONDS] [--keys FILE] [--until SECONDS]
//                  [--trace FILE] [--frames DIR] [--shot SECONDS:FILE]...
//
// Exit status: 0 when the game ended, 3 when --until stopped it, 2 for bad arguments or a
// bad key script, 1 when an output file cannot be written. Messages go to standard error.
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/headless/runner.h"
#include "platform/script/quoted.h"

namespace {

using kubra::platform::Micros;

constexpr int exit_output_failed = 1;
constexpr int exit_bad_arguments = 2;
constexpr int exit_stopped = 3;

// A bad command line or key script; what() is the message.
struct BadArguments {
    std::string message;
};

Micros seconds_argument(std::string_view option, std::string_view value) {
    const std::optional<Micros> t = kubra::script::parse_seconds(value);
    if (!t) {
        throw BadArguments{std::string(option) + " wants seconds, such as 12 or 0.5, not " +
                           kubra::script::quoted(value)};
    }
    return *t;
}

Micros to_micros(double clock) {
    return std::llround(clock * static_cast<double>(kubra::script::micros_per_second));
}

// Read through istream::read, which marks a failed read (a directory opens, but cannot be
// read) as bad; copying the stream's buffer would take it for an empty script. Reading stops
// as soon as the text is too long for a script, or its last line for a line: the parser then
// names the line, and an endless stream (/dev/zero) ends at once.
std::string read_all(std::istream& in, const std::string& path) {
    std::string text;
    std::size_t line_start = 0;
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (const auto last_end = text.find_last_of("\r\n"); last_end != std::string::npos) {
            line_start = last_end + 1;
        }
        if (text.size() > kubra::script::longest_script ||
            text.size() - line_start > kubra::script::longest_line) {
            return text;
        }
    }
    if (in.bad()) {
        throw BadArguments{"cannot read key script " + path};
    }
    return text;
}

std::string read_script(const std::string& path) {
    if (path == "-") {
        return read_all(std::cin, path);
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw BadArguments{"cannot read key script " + path};
    }
    return read_all(file, path);
}

kubra::script::KeyScript read_keys(const std::string& path) {
    const std::string name = path == "-" ? "standard input" : path;
    try {
        return kubra::script::parse_key_script(read_script(path));
    } catch (const kubra::script::KeyScriptError& error) {
        throw BadArguments{name + ": " + error.what()};
    }
}

struct OptionSpec {
    std::string_view name;
    bool repeatable;
};

constexpr std::array<OptionSpec, 6> option_specs{{
    {"--clock", false},
    {"--keys", false},
    {"--until", false},
    {"--trace", false},
    {"--frames", false},
    {"--shot", true},
}};

struct Argument {
    std::string_view option;
    std::string value;
};

// The options with their values, each known, each with a value, and none given twice that
// takes one value only; nothing is read or written yet.
std::vector<Argument> split_arguments(int argc, char** argv) {
    std::vector<Argument> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        const auto spec = std::find_if(option_specs.begin(), option_specs.end(),
                                       [&](const OptionSpec& s) { return s.name == option; });
        if (spec == option_specs.end()) {
            throw BadArguments{"unknown argument " + kubra::script::quoted(option)};
        }
        if (i + 1 == argc || std::string_view(argv[i + 1]).empty()) {
            throw BadArguments{std::string(option) + " needs a value"};
        }
        if (!spec->repeatable &&
            std::any_of(arguments.begin(), arguments.end(),
                        [&](const Argument& a) { return a.option == spec->name; })) {
            throw BadArguments{std::string(option) + " given twice"};
        }
        arguments.push_back({spec->name, argv[++i]});
    }
    return arguments;
}

// The start clock comes from --clock or the script's clock line; given by both, they agree.
// The key script is read last, once every other option is known to be good.
kubra::headless::RunOptions parse_arguments(int argc, char** argv) {
    kubra::headless::RunOptions options;
    std::optional<double> clock_option;
    std::optional<std::string> keys_path;
    for (const auto& [option, value] : split_arguments(argc, argv)) {
        if (option == "--clock") {
            seconds_argument(option, value);
            clock_option = kubra::script::parse_time_of_day(value);
            if (!clock_option) {
                throw BadArguments{"--clock wants seconds since midnight, below 86400"};
            }
        } else if (option == "--keys") {
            keys_path = value;
        } else if (option == "--until") {
            options.until = seconds_argument(option, value);
            if (options.until == 0) {
                throw BadArguments{"--until wants a time after the start"};
            }
        } else if (option == "--trace") {
            options.trace_path = value;
        } else if (option == "--frames") {
            options.frames_dir = value;
        } else {
            const auto colon = value.find(':');
            if (colon == std::string::npos || colon + 1 == value.size()) {
                throw BadArguments{"--shot wants SECONDS:FILE, not " +
                                   kubra::script::quoted(value)};
            }
            options.shots.push_back(
                {seconds_argument(option, std::string_view(value).substr(0, colon)),
                 value.substr(colon + 1)});
        }
    }
    std::optional<double> script_clock;
    if (keys_path) {
        kubra::script::KeyScript script = read_keys(*keys_path);
        options.keys = std::move(script.keys);
        script_clock = script.clock;
    }
    if (clock_option && script_clock && *clock_option != *script_clock) {
        throw BadArguments{"--clock " + kubra::script::format_seconds(to_micros(*clock_option)) +
                           " and the key script's clock " +
                           kubra::script::format_seconds(to_micros(*script_clock)) + " differ"};
    }
    if (const std::optional<double> clock = clock_option ? clock_option : script_clock) {
        options.clock = *clock;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    kubra::headless::RunOptions options;
    try {
        options = parse_arguments(argc, argv);
    } catch (const BadArguments& bad) {
        std::cerr << "kubra-headless: " << bad.message << '\n';
        return exit_bad_arguments;
    }

    const kubra::headless::RunResult result = kubra::headless::run_headless(options);
    switch (result.outcome) {
        case kubra::headless::Outcome::ended:
            return result.status;
        case kubra::headless::Outcome::stopped:
            return exit_stopped;
        case kubra::headless::Outcome::output_failed:
            break;
    }
    std::cerr << "kubra-headless: " << result.error << '\n';
    return exit_output_failed;
}
