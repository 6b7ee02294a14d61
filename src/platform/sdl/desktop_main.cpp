// desktop_main.cpp -- the desktop game from its command line: play, record or replay in the window
#include "platform/sdl/desktop_main.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/script/key_script.h"
#include "platform/sdl/command_line.h"
#include "platform/sdl/video_start.h"
#include "shell/run_game.h"
#include "state/game_state.h"

namespace kubra::sdl {
namespace {

constexpr int exit_cannot_write = 1;
constexpr int exit_bad_arguments = 2;

// A script without a clock line starts at noon, as in kubra-headless.
constexpr double default_clock = 43200.0;

constexpr double last_microsecond = 86399.999999;

constexpr std::string_view recording_header =
    "# kubra --record: replay with kubra --replay FILE or kubra-headless --keys FILE\n";

struct Failure {
    int status;
    std::string message;
};

std::string read_script(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::optional<std::string> text;
    if (file.is_open()) {
        text = script::read_key_script(file);
    }
    if (!text) {
        throw Failure{exit_bad_arguments, "cannot read " + path + ": " + std::strerror(errno)};
    }
    return std::move(*text);
}

ExactRun replay_of(const script::KeyScript& script) {
    std::vector<TimedKey> keys;
    keys.reserve(script.keys.size());
    for (const script::ScriptedKey& key : script.keys) {
        keys.push_back({key.time, key.code});
    }
    return ExactRun::replay(std::move(keys));
}

// A recording or a replay as far as it goes before the window opens, so that a bad script or
// a file that cannot be made is told at once.
struct ExactPlan {
    std::optional<script::KeyScript> replay;
    std::ofstream record;
    std::string record_path;
};

// Writes a line of the recording, flushed at once: closing the window ends the program on the
// spot. False when the write failed (a full disk).
bool write(ExactPlan& exact, std::string_view line) {
    exact.record << line << std::flush;
    return static_cast<bool>(exact.record);
}

std::string cannot_write(const std::string& path) {
    return "cannot write " + path + ": " + std::strerror(errno);
}

void plan(const CommandLine& line, Idle idle, ExactPlan& exact) {
    if (line.record_path.empty() && line.replay_path.empty()) {
        return;
    }
    // Its clock moves only at the wait point, which the measuring build never reaches.
    if (idle == Idle::spin) {
        throw Failure{exit_bad_arguments, "this build never waits, so it cannot record or replay"};
    }
    if (!line.replay_path.empty()) {
        const std::string text = read_script(line.replay_path);
        try {
            exact.replay = script::parse_key_script(text);
        } catch (const script::KeyScriptError& error) {
            throw Failure{exit_bad_arguments, line.replay_path + ": " + error.what()};
        }
        return;
    }
    exact.record_path = line.record_path;
    exact.record.open(line.record_path, std::ios::binary | std::ios::trunc);
    if (!exact.record || !write(exact, recording_header)) {
        throw Failure{exit_cannot_write, cannot_write(line.record_path)};
    }
}

void start(ExactPlan& exact, SdlMachine& machine) {
    if (exact.replay) {
        machine.run_exactly(replay_of(*exact.replay), exact.replay->clock.value_or(default_clock));
        return;
    }
    if (!exact.record.is_open()) {
        return;
    }
    // The start is taken as the script writes it, to the microsecond, so that the replay
    // starts at the very same; the last half microsecond of the day would round to midnight.
    const std::string clock =
        script::clock_line(std::min(machine.start_time_of_day(), last_microsecond));
    if (!write(exact, clock)) {
        throw Failure{exit_cannot_write, cannot_write(exact.record_path)};
    }
    // A recording that has lost a key replays another game: the first failed write ends it.
    machine.run_exactly(ExactRun::recording([&exact, &machine](platform::Micros time, int code) {
                            if (!write(exact, script::key_line(time, code))) {
                                std::fprintf(stderr, "kubra: %s\n",
                                             cannot_write(exact.record_path).c_str());
                                machine.exit(exit_cannot_write);
                            }
                        }),
                        *script::parse_key_script(clock).clock);
}

}  // namespace

int desktop_main(int argc, char** argv, Idle idle,
                 const std::function<void(SdlMachine&)>& prepare) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const CommandLine line = parse_command_line(arguments);
    switch (line.action) {
        case CommandLine::Action::help:
            std::fputs(help_text().c_str(), stdout);
            return 0;
        case CommandLine::Action::version:
            std::puts(version_text().c_str());
            return 0;
        case CommandLine::Action::bad:
            std::fprintf(stderr, "kubra: %s\n%s\n", line.error.c_str(), usage_line().data());
            return exit_bad_arguments;
        case CommandLine::Action::play:
            break;
    }

    ExactPlan exact;
    try {
        plan(line, idle, exact);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "kubra: %s\n", failure.message.c_str());
        return failure.status;
    }
    start_video();
    SdlMachine machine;
    try {
        start(exact, machine);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "kubra: %s\n", failure.message.c_str());
        machine.exit(failure.status);
    }
    if (prepare) {
        prepare(machine);
    }
    Services sv(machine, idle);
    GameState gs;
    run_game(gs, sv);
    return 0;
}

}  // namespace kubra::sdl
