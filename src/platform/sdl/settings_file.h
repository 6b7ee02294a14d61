// settings_file.h -- the player's settings file: where it lies, its text read safely, and what it
// says
#pragma once

#include <string>

#include "platform/sdl/settings.h"

namespace kubra::sdl {

// $XDG_CONFIG_HOME/kubra/settings, else ~/.config/kubra/settings; on Windows
// %APPDATA%\kubra\settings. Empty when the environment names no such folder.
std::string settings_path();

// The file is the player's, read at start and never written. `found` is false when there is
// no such file, which is no fault; `error` says why a file that is there is not read.
struct SettingsText {
    bool found = false;
    std::string text;
    std::string error;
};

// Settings are a few lines: a larger file is refused, as is anything but a regular file (a
// FIFO or a device would hold the game up, or never end), which is opened without waiting.
constexpr std::size_t longest_settings = 64 * 1024;
SettingsText read_settings_file(const std::string& path);

// The settings the game plays with, from the file at settings_path(); each bad line, or why
// the file is not read, is told on standard error. Called once, as the game starts.
Settings read_player_settings();

// What `kubra --settings` prints: the file's path, then what each of its lines says.
std::string settings_report();

}  // namespace kubra::sdl
