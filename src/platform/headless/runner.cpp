// runner.cpp -- one headless run of the game, from start-up to end_program or the time limit
#include "platform/headless/runner.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "shell/run_game.h"

namespace kubra::headless {

namespace {

RunResult output_failed(std::string error) {
    RunResult result;
    result.outcome = Outcome::output_failed;
    result.error = std::move(error);
    return result;
}

}  // namespace

RunResult run_headless(const RunOptions& options) {
    if (options.idle == Idle::spin && !options.creep) {
        throw std::invalid_argument("Idle::spin needs creep, or virtual time never moves");
    }

    std::ofstream trace_file;
    if (!options.trace_path.empty()) {
        trace_file.open(options.trace_path);
        if (!trace_file) {
            return output_failed("cannot write " + options.trace_path);
        }
    }
    if (!options.frames_dir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.frames_dir, error);
        if (error) {
            return output_failed("cannot make " + options.frames_dir + ": " + error.message());
        }
    }

    HeadlessMachine machine(options, trace_file.is_open() ? &trace_file : nullptr);
    Services services(machine, options.idle);
    RunResult result;
    try {
        try {
            run_game(result.state, services);
        } catch (const ProgramEnded& ended) {
            result.outcome = Outcome::ended;
            result.status = ended.status;
        } catch (const RunStopped&) {
            result.outcome = Outcome::stopped;
        }
        machine.finish();
    } catch (const OutputError& error) {
        result.outcome = Outcome::output_failed;
        result.error = error.what();
    }

    if (trace_file.is_open()) {
        trace_file.close();
        if (trace_file.fail() && result.outcome != Outcome::output_failed) {
            result.outcome = Outcome::output_failed;
            result.error = "cannot write " + options.trace_path;
        }
    }
    result.end_time = machine.now();
    result.visible_page = machine.shown_page();
    result.events = machine.events();
    result.taken_keys = machine.taken_keys();
    result.frames = machine.frames();
    return result;
}

}  // namespace kubra::headless
