// settings_file.cpp -- the player's settings file: where it lies, its text read safely, and what
// it says
#include "platform/sdl/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/script/quoted.h"

namespace kubra::sdl {
namespace {

// Finds the player's settings file, reads its text whole or not at all, and hands it to
// parse_settings. Starting the game and printing the report take the same path: settings_path,
// then read_settings_file, then the parse. An empty path ends either one early. A failed read
// comes back in SettingsText, where `found` tells a missing file from one that can't be read. An
// environment variable that is unset counts the same as an empty one.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

std::string settings_path() {
#ifdef _WIN32
    const std::string folder = environment("APPDATA");
    return folder.empty() ? std::string() : folder + "\\kubra\\settings";
#else
    // A relative XDG_CONFIG_HOME is to be ignored, as the XDG base directories say.
    if (const std::string config = environment("XDG_CONFIG_HOME"); config.starts_with('/')) {
        return config + "/kubra/settings";
    }
    const std::string home = environment("HOME");
    return home.empty() ? std::string() : home + "/.config/kubra/settings";
#endif
}

SettingsText read_settings_file(const std::string& path) {
    SettingsText read;
#ifdef _WIN32
    const int fd = ::_open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
#else
    // Without O_NONBLOCK, opening a FIFO that has no writer would block here, before fstat could
    // refuse it. O_NOCTTY keeps a terminal at this path from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
#endif
    if (fd < 0) {
        // A missing file or folder counts as not found; any other failure, such as a denied
        // permission, means something is there. `error` is set in both cases, so callers must look
        // at `found` too.
        read.found = errno != ENOENT && errno != ENOTDIR;
        read.error = std::strerror(errno);
        return read;
    }
    read.found = true;
    struct stat status {};
    // Asks about the open descriptor, not the path, so the file checked is the one read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &status) != 0) {
        read.error = std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        read.error = "not a regular file";
    } else if (static_cast<std::size_t>(status.st_size) > longest_settings) {
        read.error = "larger than 64 KiB";
    }
    // Read one byte past the bound, so that a file that grows meanwhile is refused too.
    char chunk[4096];
    // An error from the checks above skips the loop but still reaches the close.
    while (read.error.empty()) {
        const auto got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            // A signal interrupted the read before any bytes came; it is simply tried again.
            continue;
        }
        if (got < 0) {
            read.error = std::strerror(errno);
        } else if (got == 0) {
            break;
        } else if (read.text.append(chunk, static_cast<std::size_t>(got)).size() >
                   longest_settings) {
            // The size is tested after each append, so the text outgrows the bound by one chunk at
            // most. Exactly 65536 bytes are still accepted.
            read.error = "larger than 64 KiB";
        }
    }
    ::close(fd);
    // Drops what was read before a failure, so that half a file is never taken for settings.
    if (!read.error.empty()) {
        read.text.clear();
    }
    return read;
}

Settings read_player_settings() {
    const std::string path = settings_path();
    if (path.empty()) {
        return {};
    }
    const SettingsText read = read_settings_file(path);
    const std::string shown = script::escaped(path);
    if (!read.error.empty()) {
        if (read.found) {
            std::fprintf(stderr, "kubra: %s: %s; the settings are not read\n", shown.c_str(),
                         read.error.c_str());
        }
        // Whatever the reason, the game goes on with nothing set.
        return {};
    }
    Settings settings = parse_settings(read.text);
    for (const SettingsLine& line : settings.lines) {
        if (line.bad) {
            std::fprintf(stderr, "kubra: %s: line %d: %s; the line is ignored\n", shown.c_str(),
                         line.number, line.said.c_str());
        }
    }
    return settings;
}

std::string settings_report() {
    const std::string path = settings_path();
    if (path.empty()) {
        return "no settings file: neither XDG_CONFIG_HOME nor HOME is set\n";
    }
    std::string report = "settings file: " + script::escaped(path) + "\n";
    const SettingsText read = read_settings_file(path);
    // Must come before the test of `error`, which a missing file sets as well.
    if (!read.found) {
        return report + "there is no such file: the game plays with its defaults\n";
    }
    if (!read.error.empty()) {
        return report + "not read: " + read.error + "\n";
    }
    for (const SettingsLine& line : parse_settings(read.text).lines) {
        report += "line " + std::to_string(line.number) + ": " + (line.bad ? "ignored: " : "") +
                  line.said + "\n";
    }
    return report;
}

}  // namespace kubra::sdl
