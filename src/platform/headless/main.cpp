// main.cpp -- kubra-headless: the game on the virtual machine, driven by a key script
//
// The synopsis and the help below are what --help prints; a bad command line gets its message
// and the synopsis. Messages go to standard error.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/headless/runner.h"
#include "platform/output/temporaries.h"
#include "platform/script/quoted.h"
#include "platform/script/start_clock.h"
#include "platform/script/verifier.h"

namespace {

using kubra::platform::Micros;

// These statuses are what the help text promises, so a change here needs one there. A failed
// output and a lack of memory share 1; a run that ends by itself without --verify returns the
// game's own status instead.
constexpr int exit_output_failed = 1;
constexpr int exit_out_of_memory = 1;
constexpr int exit_bad_arguments = 2;
constexpr int exit_stopped = 3;
constexpr int exit_diverged = 4;
constexpr int exit_unfinished = 5;

constexpr const char* synopsis =
    R"(usage: kubra-headless [--clock SECONDS] [--keys FILE | --verify FILE] [--until SECONDS]
                      [--trace FILE] [--frames DIR] [--shot SECONDS:FILE]...
                      [--animation FROM:TO:FILE] [--size WIDTHxHEIGHT [--scale MODE]]
       kubra-headless --help | --version
)";

// Printed straight after the synopsis, so the text opens with a newline that leaves a blank line
// between them.
constexpr const char* help = R"(
Plays Kubra on a virtual machine, with no window and no sound: the keys come from a key
script at the virtual times it gives, and virtual time runs as fast as the game can go.

  --clock SECONDS       The time of day the game starts at, in seconds since midnight (43200,
                        noon, if neither this nor the key script's clock line gives it), which
                        also seeds the random generator.
  --keys FILE           The key script to play, "-" for standard input; without one, no key
                        is ever pressed.
  --verify FILE         Replays a recording (kubra --record, or the page's) and holds the
                        run against its check and end lines: says in one line whether it
                        verified, or where it diverged, and warns when another version made
                        it. The run stops at the recording's end; other outputs are written
                        as with --keys.
  --until SECONDS       Stops the run when virtual time reaches it (600 s if not given).
  --trace FILE          Writes each picture presented (by its digest), text printed, tone and
                        key as a line of JSON, ending with the end or the stop.
  --frames DIR          Writes every picture presented as a PNG named by its present number,
                        DIR/000001.png on.
  --shot SECONDS:FILE   Writes the picture on the screen at that virtual time as a PNG (the
                        last picture if the game ends first); may be given more than once.
  --animation FROM:TO:FILE
                        Writes what the screen showed from FROM to TO seconds as an animated
                        PNG, one frame per picture presented, each shown for as long as it
                        stayed on the screen.
  --size WIDTHxHEIGHT   Draws the PNGs as a window of that size shows the game (the
                        picture between black bars, 640x480 for example) instead of the
                        320x200 page as it is.
  --scale MODE          How the picture fills the --size, as the window's --scale does:
                        sharp (the default: 4:3 as large as fits), integer (whole steps
                        only, nothing blended) or square (16:10, square pixels).
  --help                Prints this and ends; --version prints the version.

Exit status: 0 when the game ended (or the status it gave), 3 when --until stopped it,
2 for bad arguments or a bad key script, 1 when an output could not be written (the trace
then ends with a "failed" line that says which and why) or memory ran out. With --verify:
0 when the recording verified, 4 when the replay diverged from it, 5 when it has no end
line to hold the run against (its checks held), and 1 and 2 as above. A device or a
FIFO given as an output is written into; other outputs appear only when whole.
)";

// A bad command line; the message says what is wrong with it.
struct BadArguments {
    std::string message;
};

// A key script that cannot be read, does not parse or starts at another clock than --clock;
// the message says which and why.
struct BadScript {
    std::string message;
};

// Turns a value into virtual time, or throws with the option's name in the message, so one
// function serves --until, --shot and both ends of --animation.
Micros seconds_argument(std::string_view option, std::string_view value) {
    const std::optional<Micros> t = kubra::script::parse_seconds(value);
    if (!t) {
        throw BadArguments{std::string(option) + " wants seconds, such as 12 or 0.5, not " +
                           kubra::script::quoted(value)};
    }
    return *t;
}

// The key script at the path, "-" for standard input; one that cannot be read is as bad as
// one that does not parse, and the message says why.
kubra::script::KeyScript read_keys(const std::string& path) {
    const std::string name = path == "-" ? "standard input" : kubra::script::escaped(path);
    const kubra::script::ScriptText read = path == "-"
                                               ? kubra::script::read_key_script(STDIN_FILENO)
                                               : kubra::script::read_key_script_file(path);
    // A non-zero error is an errno value, which strerror puts into words; the text is parsed only
    // when the read succeeded.
    if (read.error != 0) {
        throw BadScript{"cannot read " + name + ": " + std::strerror(read.error)};
    }
    try {
        return kubra::script::parse_key_script(read.text);
    } catch (const kubra::script::KeyScriptError& error) {
        // The parser's message does not know where the script came from, so the file's name, or
        // "standard input", goes in front of it here.
        throw BadScript{name + ": " + error.what()};
    }
}

struct KnownOption {
    std::string_view name;
    bool repeatable;
};

// split_arguments lets through only what stands here, and parse_arguments has a branch for each
// entry but --size, which falls to its last else. A new option therefore needs both an entry and a
// branch of its own.
constexpr std::array<KnownOption, 10> known_options{{
    {"--clock", false},
    {"--keys", false},
    {"--verify", false},
    {"--until", false},
    {"--trace", false},
    {"--frames", false},
    {"--shot", true},
    {"--animation", false},
    {"--size", false},
    {"--scale", false},
}};

// SECONDS:REST, as --shot and --animation write a time in front.
std::pair<Micros, std::string> timed_value(std::string_view option, const std::string& value,
                                           const char* form) {
    // Only the first colon splits, so a file name may hold colons: "1.5:a:b.png" gives 1.5 s and
    // "a:b.png". A value without a colon, or with nothing after it, is refused.
    const auto colon = value.find(':');
    if (colon == std::string::npos || colon + 1 == value.size()) {
        throw BadArguments{std::string(option) + " wants " + form + ", not " +
                           kubra::script::quoted(value)};
    }
    return {seconds_argument(option, std::string_view(value).substr(0, colon)),
            value.substr(colon + 1)};
}

// Reads a plain decimal number from 0 to 10000, and gives 0 for anything else: an empty text, a
// sign, a letter or a larger number. Callers have to treat 0 as bad.
int dimension(std::string_view text) {
    int n = 0;
    for (const char c : text) {
        // The bound is tested before the next digit goes in, so n never passes 100009 and cannot
        // overflow, however long the text is.
        if (c < '0' || c > '9' || n > 10000) {
            return 0;
        }
        n = n * 10 + (c - '0');
    }
    return n <= 10000 ? n : 0;
}

struct Argument {
    std::string_view option;
    std::string value;
};

// The options with their values, each known, each with a value, and none given twice that
// takes one value only; nothing is read or written yet.
// Not CLI11: it takes --x=v and a bare --, and words faults its own way; mending is longer.
std::vector<Argument> split_arguments(int argc, char** argv) {
    std::vector<Argument> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        const auto known = std::find_if(known_options.begin(), known_options.end(),
                                        [&](const KnownOption& s) { return s.name == option; });
        if (known == known_options.end()) {
            throw BadArguments{"unknown argument " + kubra::script::quoted(option)};
        }
        // Whatever follows an option is its value, even if it looks like an option: in "--keys
        // --trace", the script's path is "--trace". An empty value counts as missing.
        if (i + 1 == argc || std::string_view(argv[i + 1]).empty()) {
            throw BadArguments{std::string(option) + " needs a value"};
        }
        // Looks back through the arguments gathered so far, so the second use is the one refused;
        // --shot alone may come again.
        if (!known->repeatable &&
            std::any_of(arguments.begin(), arguments.end(),
                        [&](const Argument& a) { return a.option == known->name; })) {
            throw BadArguments{std::string(option) + " given twice"};
        }
        // The step past the value happens here, so the loop's own increment lands on the next
        // option. The stored name is the table's, not the one in argv.
        arguments.push_back({known->name, argv[++i]});
    }
    return arguments;
}

// A run, and the recording it is held against under --verify.
struct Run {
    // The options are moved into the run, while the verifier and the recording's maker stay behind
    // for the verdict.
    kubra::headless::RunOptions options;
    std::optional<kubra::script::Verifier> verifier;
    std::optional<kubra::script::MadeBy> made_by;
};

// The start clock comes from --clock or the script's clock line; given by both, they agree.
// The key script is read last, once every other option is known to be good.
Run parse_arguments(int argc, char** argv) {
    Run run;
    kubra::headless::RunOptions& options = run.options;
    // Kept apart from options.clock until the script has been read, so that a clock that was given
    // can be told from the default one.
    std::optional<double> clock_option;
    std::optional<std::string> keys_path;
    bool verify = false;
    bool until_given = false;
    bool scale_given = false;
    for (const auto& [option, value] : split_arguments(argc, argv)) {
        if (option == "--clock") {
            clock_option = kubra::script::parse_time_of_day(value);
            if (!clock_option) {
                throw BadArguments{"--clock wants seconds since midnight, 0 to 86399.999999, not " +
                                   kubra::script::quoted(value)};
            }
        } else if (option == "--keys" || option == "--verify") {
            // split_arguments has already refused either option given twice, so a path already set
            // means that both were given.
            if (keys_path) {
                throw BadArguments{"--keys and --verify cannot go together"};
            }
            keys_path = value;
            verify = option == "--verify";
        } else if (option == "--until") {
            until_given = true;
            options.until = seconds_argument(option, value);
            // Zero would stop the run at its very start.
            if (options.until == 0) {
                throw BadArguments{"--until wants a time after the start"};
            }
        } else if (option == "--trace") {
            options.trace_path = value;
        } else if (option == "--frames") {
            options.frames_dir = value;
        } else if (option == "--shot") {
            auto [time, path] = timed_value(option, value, "SECONDS:FILE");
            options.shots.push_back({time, std::move(path)});
        } else if (option == "--animation") {
            // Two passes take the value apart: "2:5:out.png" gives 2 s and "5:out.png", and that
            // gives 5 s and "out.png".
            auto [from, rest] = timed_value(option, value, "FROM:TO:FILE");
            auto [to, path] = timed_value(option, rest, "FROM:TO:FILE");
            // An equal TO is refused as well, so the stretch has some length.
            if (to <= from) {
                throw BadArguments{"--animation wants TO after FROM"};
            }
            options.animation = {from, to, std::move(path)};
        } else if (option == "--scale") {
            const auto mode = kubra::picture::parse_scale_mode(value);
            if (!mode) {
                throw BadArguments{"--scale wants " +
                                   std::string(kubra::picture::scale_mode_words) + ", not " +
                                   kubra::script::quoted(value)};
            }
            options.picture_size.scale = *mode;
            scale_given = true;
        } else {
            // Only --size is left here. Without an "x" both numbers are 0 and fail the test below,
            // and so does "640x480x2", because "480x2" is not a number.
            const auto x = value.find('x');
            const int width = x == std::string::npos ? 0 : dimension(value.substr(0, x));
            const int height = x == std::string::npos ? 0 : dimension(value.substr(x + 1));
            // The least size is one 4:3 block, and the 0 that dimension gives for a bad number
            // falls below it too.
            if (width < 4 || height < 3) {
                throw BadArguments{"--size wants WIDTHxHEIGHT, such as 640x480, not " +
                                   kubra::script::quoted(value)};
            }
            options.picture_size.width = width;
            options.picture_size.height = height;
        }
    }
    // The page as it is has no scaling to choose.
    if (scale_given && options.picture_size.width == 0) {
        // A width still at 0 means that no --size was given, since an accepted one is at least 4.
        // Testing after the loop lets the two options come in either order.
        throw BadArguments{"--scale goes with --size"};
    }
    // Needs the flag, as options.until holds a limit even when the option was not given.
    if (verify && until_given) {
        throw BadArguments{"--verify stops at the recording's end, so it takes no --until"};
    }
    // Known now that --until is: nothing can show what comes after it.
    for (const kubra::headless::Shot& shot : options.shots) {
        // A shot exactly at the limit is allowed. Under --verify the limit here is still the
        // default one, because the recording's own end is put in its place only further down.
        if (shot.time > options.until) {
            throw BadArguments{"--shot at " + kubra::script::format_seconds(shot.time) +
                               " s comes after --until " +
                               kubra::script::format_seconds(options.until) + " s"};
        }
    }
    // Without --animation its end is 0, which passes.
    if (options.animation.to > options.until) {
        throw BadArguments{"--animation to " + kubra::script::format_seconds(options.animation.to) +
                           " s goes past --until " + kubra::script::format_seconds(options.until) +
                           " s"};
    }
    std::optional<double> script_clock;
    if (keys_path) {
        kubra::script::KeyScript script = read_keys(*keys_path);
        if (verify) {
            // The verifier is made while the script is whole: its keys are moved out below, and a
            // verifier made after that would see none.
            run.verifier.emplace(script);
            run.made_by = script.made_by;
            // The recording decides where the run stops; the limit so far is handed in, and the
            // answer takes its place.
            options.until = run.verifier->until(options.until);
        }
        options.keys = std::move(script.keys);
        script_clock = script.clock;
    }
    std::optional<double> clock;
    try {
        // Either clock may be missing. Two that differ throw invalid_argument, which is reported
        // as a bad script, without the synopsis.
        clock = kubra::script::start_clock("--clock", clock_option, script_clock);
    } catch (const std::invalid_argument& differ) {
        throw BadScript{differ.what()};
    }
    // With neither clock given, the default in the options stands.
    if (clock) {
        options.clock = *clock;
    }
    return run;
}

// The verdict on its line, and its status.
int verdict_status(const Run& run) {
    // The warning goes to standard error and the verdict to standard output, so a program reading
    // the verdict gets just its one line. The warning does not change the status.
    if (const auto warning = kubra::script::version_warning(run.made_by, "kubra", KUBRA_VERSION)) {
        std::cerr << "kubra-headless: warning: " << *warning << '\n';
    }
    // Read without a test, so this may be called only once the run has ended or stopped: on both
    // ways out the machine tells its observer, here the verifier, how the run finished.
    const kubra::script::Verdict& verdict = *run.verifier->verdict();
    std::cout << verdict.text << '\n';
    switch (verdict.outcome) {
        case kubra::script::Outcome::verified:
            return 0;
        case kubra::script::Outcome::diverged:
            return exit_diverged;
        case kubra::script::Outcome::unfinished:
            break;
    }
    return exit_unfinished;
}

int run_program(int argc, char** argv) {
    // Help and version count only as the sole argument; beside others they reach split_arguments,
    // which does not know them and refuses the line.
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << synopsis << help;
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << "kubra-headless " KUBRA_VERSION "\n";
        return 0;
    }
    Run run;
    try {
        // Nothing has been written when this throws, since outputs start with the run. Both kinds
        // of error give status 2, but a bad script gets no synopsis, as the command line itself
        // was well formed.
        run = parse_arguments(argc, argv);
    } catch (const BadArguments& bad) {
        std::cerr << "kubra-headless: " << bad.message << '\n' << synopsis;
        return exit_bad_arguments;
    } catch (const BadScript& bad) {
        std::cerr << "kubra-headless: " << bad.message << '\n';
        return exit_bad_arguments;
    }
    if (run.verifier) {
        // Set here and not in parse_arguments, because the verifier lives inside the Run, which
        // may be moved on its way back; the pointer has to aim at its final place. This Run
        // outlives the game, so the pointer holds throughout.
        run.options.observer = &*run.verifier;
    }

    // Only the options are moved away; verdict_status still reads the verifier and made_by from
    // this Run afterwards.
    const kubra::headless::RunResult result = kubra::headless::run_headless(std::move(run.options));
    // Under --verify the verdict replaces both the game's status and the status for a stop, since
    // a recording may finish either way. A failed output comes before any verdict: it gives 1 and
    // prints no verdict line.
    switch (result.outcome) {
        case kubra::headless::Outcome::ended:
            return run.verifier ? verdict_status(run) : result.status;
        case kubra::headless::Outcome::stopped:
            return run.verifier ? verdict_status(run) : exit_stopped;
        case kubra::headless::Outcome::output_failed:
            break;
    }
    std::cerr << "kubra-headless: " << result.error << '\n';
    return exit_output_failed;
}

}  // namespace

// Out of memory, the run unwinds to here, and its outputs with it: none is left half written.
int main(int argc, char** argv) {
    // A run ended by a signal leaves none of its temporaries behind.
    kubra::output::remove_temporaries_at_end();
    // Covers reading the arguments and the key script as well as the run, as a long script can
    // exhaust memory before the game starts.
    try {
        return run_program(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "kubra-headless: out of memory\n";
        return exit_out_of_memory;
    }
}
