// desktop_main.cpp -- the desktop game from its command line: play, record or replay in the window
#include "platform/sdl/desktop_main.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/output/output_file.h"
#include "platform/output/temporaries.h"
#include "platform/script/key_script.h"
#include "platform/script/quoted.h"
#include "platform/script/recorder.h"
#include "platform/script/verifier.h"
#include "platform/sdl/close_signals.h"
#include "platform/sdl/command_line.h"
#include "platform/sdl/settings_file.h"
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
    "# kubra --record: replay with kubra --replay FILE, verify with kubra-headless --verify FILE\n";

const script::MadeBy made_by{"kubra", KUBRA_VERSION, "desktop"};

struct Failure {
    int status;
    std::string message;
};

script::KeyScript read_replay(const std::string& path) {
    const script::ScriptText read = script::read_key_script_file(path);
    if (read.error != 0) {
        throw Failure{exit_bad_arguments,
                      "cannot read " + script::escaped(path) + ": " + std::strerror(read.error)};
    }
    try {
        return script::parse_key_script(read.text);
    } catch (const script::KeyScriptError& error) {
        throw Failure{exit_bad_arguments, script::escaped(path) + ": " + error.what()};
    }
}

// A recording or a replay as far as it goes before the window opens, so that a bad script or
// a file that cannot be made is told at once. The recording is written to its temporary and
// gets its name only when the game ends, so that the file it replaces stays whole until then.
struct ExactPlan {
    std::optional<script::KeyScript> replay;
    std::optional<output::OutputFile> record;
    // What the run shows, told by the machine: the recording's recorder, or the replay's
    // verifier, made again at each rewind.
    std::optional<script::Recorder> recorder;
    std::optional<script::Verifier> verifier;
};

// Writes a line of the recording and hands it to the system at once, so that a full disk shows
// at the key that is lost. Throws OutputError.
void write(output::OutputFile& record, std::string_view line) {
    record.write(line);
    record.flush();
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
        exact.replay = read_replay(line.replay_path);
        return;
    }
    // A temporary must not be left by a signal before the window opens; a device or a FIFO
    // written in place leaves nothing, and its open may wait for a reader that Ctrl+C ends.
    if (!output::writes_in_place(line.record_path)) {
        hold_close_signals();
    }
    try {
        exact.record.emplace(line.record_path);
        write(*exact.record, recording_header);
    } catch (const output::OutputError& error) {
        throw Failure{exit_cannot_write, error.what()};
    }
}

// The replay's keys from its start, stopping one microsecond past the recording's end, and a
// verifier for it: at the start and at each rewind.
void replay_from_start(ExactPlan& exact, SdlMachine& machine, bool again) {
    script::Verifier& verifier = exact.verifier.emplace(*exact.replay);
    script::ExactRun run =
        script::ExactRun::replay(exact.replay->keys, verifier.until(script::ExactRun::endless));
    if (again) {
        machine.rewind(std::move(run));
    } else {
        machine.run_exactly(std::move(run), exact.replay->clock.value_or(default_clock));
    }
    machine.observe(&verifier, [&verifier] {
        return verifier.verdict() ? verifier.verdict()->text : std::string();
    });
}

// A recording's line that cannot be written, its first ones too, ends the program with status
// 1 and says why (the recorder's writer).
void start(ExactPlan& exact, SdlMachine& machine) {
    if (exact.replay) {
        machine.set_exit_hook([&exact](int status) {
            if (exact.verifier && exact.verifier->verdict()) {
                std::printf("kubra: %s\n", exact.verifier->verdict()->text.c_str());
            }
            return status;
        });
        replay_from_start(exact, machine, false);
        return;
    }
    if (!exact.record) {
        return;
    }
    output::OutputFile& record = *exact.record;
    // A recording that has lost a line replays another game, or cannot be held to it: the
    // first failed write ends it, and the file it was to replace stays as it was.
    bool lost = false;
    script::Recorder& recorder =
        exact.recorder.emplace(made_by, [&record, &machine, lost](std::string_view line) mutable {
            if (lost) {
                return;
            }
            try {
                write(record, line);
            } catch (const output::OutputError& error) {
                lost = true;
                std::fprintf(stderr, "kubra: %s\n", error.what());
                machine.set_exit_hook(nullptr);
                machine.exit(exit_cannot_write);
            }
        });
    // The start is taken as the script writes it, to the microsecond, so that the replay
    // starts at the very same; the last half microsecond of the day would round to midnight.
    const double clock =
        *script::parse_key_script(
             script::clock_line(std::min(machine.start_time_of_day(), last_microsecond)))
             .clock;
    recorder.start(clock);
    machine.set_exit_hook([&record](int status) {
        try {
            record.commit();
            return status;
        } catch (const output::OutputError& error) {
            std::fprintf(stderr, "kubra: %s\n", error.what());
            return exit_cannot_write;
        }
    });
    machine.run_exactly(script::ExactRun::recording([&recorder](platform::Micros time, int code) {
                            recorder.key_entered(time, code);
                        }),
                        clock);
    machine.observe(&recorder);
}

}  // namespace

int desktop_main(int argc, char** argv, Idle idle,
                 const std::function<void(SdlMachine&)>& prepare) {
    const std::vector<std::string_view> given(argv + 1, argv + argc);
    CommandLine line = parse_command_line(given);
    // The settings file is read only for a game, and stands before the command line, which
    // wins over it.
    Settings settings;
    if (line.action == CommandLine::Action::play) {
        settings = read_player_settings();
        const std::vector<std::string> from_file = settings_arguments(settings, given);
        std::vector<std::string_view> arguments(from_file.begin(), from_file.end());
        arguments.insert(arguments.end(), given.begin(), given.end());
        line = parse_command_line(arguments);
    }
    switch (line.action) {
        case CommandLine::Action::help:
            std::fputs(help_text().c_str(), stdout);
            return 0;
        case CommandLine::Action::version:
            std::puts(version_text().c_str());
            return 0;
        case CommandLine::Action::settings:
            std::fputs(settings_report().c_str(), stdout);
            return 0;
        case CommandLine::Action::bad:
            std::fprintf(stderr, "kubra: %s\n%s\n", line.error.c_str(), usage_line().data());
            return exit_bad_arguments;
        case CommandLine::Action::play:
            break;
    }

    // A recording's temporary goes with the program however it ends early: std::exit (no
    // window), a hang-up, a broken pipe. SIGINT and SIGTERM are left to SDL (close_signals.h).
    output::remove_temporaries_at_end(output::hang_up_signals);
    ExactPlan exact;
    try {
        plan(line, idle, exact);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "kubra: %s\n", failure.message.c_str());
        return failure.status;
    }
    start_video();
    SdlMachine machine;
    machine.set_scale(line.scale.value_or(picture::ScaleMode::sharp));
    machine.set_volume(line.volume.value_or(ToneRenderer::loudest));
    machine.bind_keys(std::move(settings.keys));
    if (exact.record) {
        release_close_signals();
    }
    start(exact, machine);
    if (prepare) {
        prepare(machine);
    }
    // A replay the player takes back plays the game again from its start.
    for (;;) {
        try {
            Services sv(machine, idle);
            GameState gs;
            run_game(gs, sv);
            return 0;
        } catch (const ReplayRewound&) {
            replay_from_start(exact, machine, true);
        }
    }
}

}  // namespace kubra::sdl
