// command_line.h -- the desktop game's options, its usage line and its help
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/picture/scaling.h"

namespace kubra::sdl {

struct CommandLine {
    enum class Action { play, help, version, settings, bad };
    Action action = Action::play;
    std::string record_path;                  // --record FILE
    std::string replay_path;                  // --replay FILE
    std::optional<picture::ScaleMode> scale;  // --scale MODE, if given
    std::optional<int> volume;                // --volume 0-100
    std::string error;                        // what is wrong, when bad
};

// Reads the arguments after the program's name. -h and --help, --version and --settings win
// over the rest; an unknown argument, a missing file, mode or volume, a mode that is none of
// the words, a repeated option or --record with --replay is bad.
CommandLine parse_command_line(const std::vector<std::string_view>& arguments);

// The whole text as a decimal int, a minus allowed; nothing if it is not one, to the end.
std::optional<int> whole_number(std::string_view text);

// A volume as --volume and the settings file give it: a whole number from 0 to 100.
std::optional<int> volume_of(std::string_view text);

// "usage: kubra [--record FILE | --replay FILE] [--scale MODE] [--volume 0-100] ..."
std::string_view usage_line();

// What the game is, its keys and gamepad buttons, the options and the environment it reads.
std::string help_text();

// "kubra 1.0.0"
std::string version_text();

}  // namespace kubra::sdl
