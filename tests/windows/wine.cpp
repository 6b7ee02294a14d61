// wine.cpp -- the Windows build's programs run under Wine, in prefixes of that build's own
#include "wine.h"

#include <stdexcept>

#include "support/child_process.h"

namespace kubra::test {
namespace {

// Turns a program name and its arguments into a command line for the wine-run script, with the
// prefix directory fixed by the program, and resets the game's prefix by one short run followed by
// a kill of its Wine server.
const std::string build = KUBRA_WINDOWS_DIR;
// Must stay below build: the two are initialised in the order they are written.
const std::string game_prefix = build + "/wine-desktop";

// The arguments go last, so {"--version"} for the game gives wine-run, the wine-desktop prefix,
// kubra.exe, --version.
std::vector<std::string> under_wine(const std::string& prefix, const std::string& program,
                                    const std::vector<std::string>& arguments) {
    std::vector<std::string> command{std::string(KUBRA_SOURCE_DIR) + "/scripts/wine-run", prefix,
                                     build + "/" + program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

}  // namespace

std::vector<std::string> headless_under_wine(const std::vector<std::string>& arguments) {
    return under_wine(build + "/wine", "kubra-headless.exe", arguments);
}

std::vector<std::string> game_under_wine(const std::vector<std::string>& arguments) {
    return under_wine(game_prefix, "kubra.exe", arguments);
}

void fresh_game_prefix() {
    // Has to come before the kill: the desktop this run may leave behind was started with an empty
    // DISPLAY, and a later test would inherit it.
    const Finished made =
        run_to_end(under_wine(game_prefix, "kubra.exe", {"--version"}), {{"DISPLAY", ""}},
                   milliseconds(180000));
    // WINEPREFIX picks which server is killed, so headless tests running in the other prefix carry
    // on.
    const Finished ended =
        run_to_end({"wineserver", "--kill"}, {{"WINEPREFIX", game_prefix}}, milliseconds(30000));
    if (made.timed_out || ended.timed_out) {
        throw std::runtime_error("Wine did not make kubra.exe's prefix, or did not end it");
    }
}

}  // namespace kubra::test
