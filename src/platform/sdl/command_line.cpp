// command_line.cpp -- the desktop game's options, its usage line and its help
#include "platform/sdl/command_line.h"

#include <charconv>

#include "platform/script/quoted.h"

namespace kubra::sdl {
namespace {

// Turns the argument list into one CommandLine in a single pass from left to right, each option
// taking its value from the argument after it. Errors do not stop the pass: the first is kept in
// the result, and a later request for help, version or settings still replaces it. desktop_main
// parses twice for a game, the second time with the settings file's arguments in front, so both
// sources meet the same checks.
constexpr std::string_view usage =
    "usage: kubra [--record FILE | --replay FILE] [--scale MODE] [--volume 0-100] [--settings]"
    " [--help] [--version]";

// A raw string, so backslashes and percent signs stand as they are and the line break after the
// opening bracket is part of the text. It must be printed as plain text, never used as a printf
// format.
constexpr std::string_view help_body = R"(
Kubra is a small maze action game of two levels. Steer the red block through the maze one
cell at a time, take the diamonds and keep clear of the blue blocks.

Keys:
  arrows, or 8 2 4 6   move one cell; in a menu, Up and Down move the pointer
  Enter or Space       choose in a menu
  Esc                  in a level, back to the title menu; in the title menu, quit;
                       in the lives menu, end the game
  any key              go on; the level-two briefing and the level-won screen wait for Space
  Alt+Enter or F11     switch between the window and the full screen
  F9                   mute the sound, and sound it again
The window keeps Alt+Enter, F11 and F9 for itself: the game never sees them. The game
pauses while its window does not have the keyboard.

Gamepad:
  D-pad, left stick    as the arrow keys
  A                    Enter
  B                    Esc
  Start                Space
A joystick without a gamepad mapping: its hat or first stick moves, button 0 is
Enter, button 1 Esc, and button 7 (else its last, of three or more) Space.

Options:
  --record FILE        write the keys of the run to FILE as a key script, with the time of
                       day it started at, checks of the picture and how the run ended:
                       kubra-headless --verify FILE replays the same game and checks it
  --replay FILE        play a recording (or any key script) back in the window in real
                       time, and check it as it goes: Space pauses, Right doubles the
                       speed (up to x8), Left goes back 10 s, Esc closes; the line under
                       the picture tells the time, the speed and, at the end, whether the
                       recording verified
  --scale MODE         how the picture fills the window: sharp (the default) keeps the
                       monitor's 4:3 as large as fits, blending the one pixel where two
                       rows or columns meet; integer takes whole steps only (5 across and
                       6 down from 1600x1200, else those nearest 4:3), nothing blended;
                       square keeps the pixels square (16:10), as large as fits
  --volume 0-100       the sound's loudness, 100 (the loudest) if not given
  --settings           show where the settings file is and what each of its lines
                       says, and end
  -h, --help           show this help and end
  --version            show the version and end

Settings:
  The game reads $XDG_CONFIG_HOME/kubra/settings, else ~/.config/kubra/settings
  (%APPDATA%\kubra\settings on Windows), and never writes it. Lines of
  NAME = VALUE; a line that starts with # is a comment:
    volume = 0-100
    scale = sharp | integer | square
    key SCANCODE = up | down | left | right | enter | space | esc
  SCANCODE is the key's place on the keyboard, by SDL's scancode name or number
  (key W = up, key 26 = up), so a key of one's own stays where it is on any layout;
  the game's own keys work beside it. Options on the command line win over the file.
  A bad line is told on standard error and ignored.

Environment:
  SDL_VIDEODRIVER      the video driver (x11, wayland, kmsdrm); offscreen or dummy run
                       the game with no window at all
  SDL_AUDIODRIVER      the sound driver (pulseaudio, pipewire, alsa); dummy for silence
)";

}  // namespace

// from_chars skips no spaces and takes no plus sign, and an empty text or a number beyond int is
// an error. The end is compared as well because "50%" would otherwise read as 50.
std::optional<int> whole_number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A minus gets through whole_number, so "-5" is refused here by the range and not as a malformed
// number.
std::optional<int> volume_of(std::string_view text) {
    const std::optional<int> value = whole_number(text);
    if (!value || *value < 0 || *value > 100) {
        return std::nullopt;
    }
    return value;
}

// Not CLI11: its errors, usage and help are in its own words; the game's take more than this.
CommandLine parse_command_line(const std::vector<std::string_view>& arguments) {
    CommandLine line;
    // Only the first error is kept, because the action is no longer play after it. The branches
    // below can therefore go on after an error and report again without harm.
    const auto bad = [&line](std::string error) {
        if (line.action == CommandLine::Action::play) {
            line.action = CommandLine::Action::bad;
            line.error = std::move(error);
        }
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // These three set the action directly, past the helper above, so "--foo --help" shows the
        // help although an error was already noted. Among the three, the first one met wins.
        if (argument == "-h" || argument == "--help") {
            line.action = CommandLine::Action::help;
            return line;
        }
        if (argument == "--version") {
            line.action = CommandLine::Action::version;
            return line;
        }
        if (argument == "--settings") {
            line.action = CommandLine::Action::settings;
            return line;
        }
        if (argument == "--volume") {
            // A missing value becomes an empty text, which volume_of refuses, so "--volume" at the
            // end of the line gets the same message as a bad number.
            const std::string_view value = i + 1 < arguments.size() ? arguments[++i] : "";
            const std::optional<int> volume = volume_of(value);
            if (line.volume) {
                bad("--volume is given twice");
            } else if (!volume) {
                bad("--volume takes a whole number from 0 to 100, not " + script::quoted(value));
            }
            // Stored even when unreadable: the action is bad by then, so the empty volume is never
            // taken for one that was not given.
            line.volume = volume;
            continue;
        }
        if (argument == "--scale") {
            // The index stays put here, so an empty value comes round again as an unknown
            // argument; that second error is dropped, and the message about the mode stands.
            if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
                bad("--scale needs a mode");
                continue;
            }
            if (line.scale) {
                bad("--scale is given twice");
            }
            // Read as every place that names a mode reads it.
            const std::string_view word = arguments[++i];
            line.scale = picture::parse_scale_mode(word);
            if (!line.scale) {
                bad("--scale wants " + std::string(picture::scale_mode_words) + ", not " +
                    script::quoted(word));
            }
            continue;
        }
        // Past this point the argument is one of the two file options, which share the code below
        // and differ only in the path they fill.
        if (argument != "--record" && argument != "--replay") {
            bad("unknown argument " + script::quoted(argument));
            continue;
        }
        // An empty path in the result means that the option was not given, so an empty file name
        // has to be refused here; let through, it would start an ordinary game.
        if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
            bad(std::string(argument) + " needs a file");
            continue;
        }
        std::string& path = argument == "--record" ? line.record_path : line.replay_path;
        if (!path.empty()) {
            bad(std::string(argument) + " is given twice");
        }
        // The next argument is taken as the file whatever it looks like: "--record --help" names a
        // file called --help.
        path = arguments[++i];
    }
    // Checked after the loop, so the order of the two options does not matter; an earlier error
    // still keeps its place.
    if (!line.record_path.empty() && !line.replay_path.empty()) {
        bad("--record and --replay cannot go together");
    }
    return line;
}

// desktop_main hands this view's data() to fprintf as a C string, so it must go on covering a
// whole literal with its closing null.
std::string_view usage_line() {
    return usage;
}

// The line break added here ends the usage line, and the one that opens the body leaves an empty
// line between them.
std::string help_text() {
    return std::string(usage) + "\n" + std::string(help_body);
}

// The two literals are joined at compile time, so KUBRA_VERSION must be a macro that expands to a
// quoted string.
std::string version_text() {
    return "kubra " KUBRA_VERSION;
}

}  // namespace kubra::sdl
