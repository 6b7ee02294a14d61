// game_runs.cpp -- whole games from the key scripts and their headers
#include "game_runs.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "files.h"

namespace kubra::test {

namespace {

// Turns a script's name into a playable game. game_run reads the "# run:" headers, following
// `after` recursively, and leaves the files in playing order with a clock and an end time. From
// that, keys_of joins the files' text, options_for parses it into the runner's options and play
// runs them. replay writes the same run as a shell command instead.
std::string scripts_dir() {
    return std::string(KUBRA_SOURCE_DIR) + "/tests/game/scripts/";
}

// The words of the script's "# run:" line, commas dropped.
std::vector<std::string> header_words(const std::string& file, const std::string& text) {
    std::istringstream lines(text);
    // The search ends at the first line that does not start with "#", a blank one included, so a
    // header below it is not found.
    for (std::string line; std::getline(lines, line) && line.starts_with("#");) {
        if (line.starts_with("# run:")) {
            std::replace(line.begin(), line.end(), ',', ' ');
            // Skips the six characters of "# run:"; "# run: clock 43200, until 4.5" leaves clock,
            // 43200, until, 4.5.
            std::istringstream words(line.substr(6));
            return {std::istream_iterator<std::string>(words), {}};
        }
    }
    throw std::runtime_error(file + " has no \"# run:\" line among its first comments");
}

// Adds the scripts the file's header names after, then the file, to the run's files.
void add_files(GameRun& run, const std::string& file, int depth) {
    // A script that names itself would recurse without end; the limit also refuses an honest chain
    // more than 20 steps deep.
    if (depth > 20) {
        throw std::runtime_error(file + ": the scripts name each other after in a circle");
    }
    const std::vector<std::string> words = header_words(file, file_text(scripts_dir() + file));
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
        if (words[i] == "after") {
            add_files(run, words[i + 1], depth + 1);
        } else if (depth == 0 && words[i] == "clock") {
            // Only the script asked for, at depth 0, sets the clock and the end. One reached
            // through `after` may carry its own, which the last branch lets pass unused.
            run.clock = std::stod(words[i + 1]);
        } else if (depth == 0 && words[i] == "until") {
            run.until = std::stod(words[i + 1]);
        } else if (words[i] != "clock" && words[i] != "until") {
            throw std::runtime_error(file + ": \"# run:\" knows no \"" + words[i] + "\"");
        }
    }
    // Added after the recursion, so earlier scripts come first: A after B, B after C gives C, B,
    // A.
    run.files.push_back(file);
}

}  // namespace

GameRun game_run(const std::string& name) {
    GameRun run;
    run.script = name;
    add_files(run, name + ".keys", 0);
    // Both start at 0, so a value left out of the header fails here just like a zero one.
    if (run.clock <= 0 || run.until <= 0) {
        throw std::runtime_error(name + ".keys: \"# run:\" wants a clock and an until");
    }
    return run;
}

std::vector<std::string> all_scripts() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(scripts_dir())) {
        if (entry.path().extension() == ".keys") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

platform::Micros seconds(double s) {
    // Rounds to the nearest, since many decimal fractions have no exact double and truncating
    // could lose a microsecond.
    return std::llround(s * static_cast<double>(script::micros_per_second));
}

std::string keys_of(const GameRun& run) {
    std::string keys;
    for (const std::string& file : run.files) {
        keys += file_text(scripts_dir() + file);
    }
    return keys;
}

headless::RunOptions options_for(const GameRun& run) {
    headless::RunOptions options;
    options.clock = run.clock;
    options.keys = script::parse_key_script(keys_of(run)).keys;
    options.until = seconds(run.until);
    options.keep_events = true;
    return options;
}

headless::RunResult play(const GameRun& run, const std::string& trace_path) {
    headless::RunOptions options = options_for(run);
    options.trace_path = trace_path;
    return headless::run_headless(options);
}

std::string replay(const GameRun& run) {
    std::ostringstream out;
    out << "replay with:\n  ";
    if (run.files.size() > 1) {
        out << "cat";
        for (const std::string& file : run.files) {
            out << " " << scripts_dir() << file;
        }
        out << " | ";
    }
    // Several files arrive joined on standard input, named "-"; a single one is given by its path.
    out << KUBRA_HEADLESS_BIN << " --clock " << run.clock << " --until " << run.until << " --keys "
        << (run.files.size() > 1 ? "-" : scripts_dir() + run.files[0])
        << " --trace trace.jsonl --frames frames\n";
    return out.str();
}

}  // namespace kubra::test
