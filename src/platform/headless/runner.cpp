// runner.cpp -- one headless run of the game, from start-up to end_program or the time limit
#include "platform/headless/runner.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/script/quoted.h"
#include "shell/run_game.h"

namespace kubra::headless {

namespace {

// Runs one game on a headless machine and turns its end, the time limit or a failed output into a
// RunResult. The trace file and frames directory are prepared first, so a failure there returns
// before the game starts. Then the game runs until it returns or an exception unwinds it, the
// trace is committed, and the result is filled from the machine and the services.
RunResult output_failed(std::string error) {
    RunResult result;
    result.outcome = Outcome::output_failed;
    result.error = std::move(error);
    return result;
}

}  // namespace

// The first output that fails ends the run. The trace then ends with a line that says so and
// why, and keeps its name, unless the trace itself is what failed.
RunResult run_headless(RunOptions options) {
    if (options.idle == Idle::spin && !options.creep) {
        throw std::invalid_argument("Idle::spin needs creep, or virtual time never moves");
    }

    std::optional<output::OutputFile> trace_file;
    try {
        if (!options.trace_path.empty()) {
            trace_file.emplace(options.trace_path);
        }
    } catch (const output::OutputError& error) {
        return output_failed(error.what());
    }
    if (!options.frames_dir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.frames_dir, error);
        if (error) {
            return output_failed("cannot make " + script::escaped(options.frames_dir) + ": " +
                                 error.message());
        }
    }

    // Read before the next line moves the options away.
    const Idle idle = options.idle;
    HeadlessMachine machine(std::move(options), trace_file ? &*trace_file : nullptr);
    Services services(machine, idle);
    RunResult result;
    try {
        // The inner handlers turn the game's own ways of ending into outcomes, so finish still
        // runs after them. An OutputError from the game or from finish goes to the outer handler.
        try {
            run_game(result.state, services);
        } catch (const ProgramEnded& ended) {
            result.outcome = Outcome::ended;
            result.status = ended.status;
        } catch (const RunStopped&) {
            result.outcome = Outcome::stopped;
        }
        machine.finish();
    } catch (const output::OutputError& error) {
        result.outcome = Outcome::output_failed;
        result.error = error.what();
    }
    if (trace_file) {
        try {
            // The failure line has to be recorded before the commit to be part of the trace.
            if (result.outcome == Outcome::output_failed) {
                machine.record_failure(result.error);
            }
            trace_file->commit();
        } catch (const output::OutputError& error) {
            // An earlier error is kept, since it is the one that ended the run.
            if (result.outcome != Outcome::output_failed) {
                result.outcome = Outcome::output_failed;
                result.error = error.what();
            }
        }
    }
    result.end_time = machine.now();
    result.visible_page = services.visible_page();
    result.events = machine.events();
    result.taken_keys = machine.taken_keys();
    result.frames = machine.frames();
    return result;
}

}  // namespace kubra::headless
