// command_line_test.cpp -- the desktop game's options: help, version, and what it refuses
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/files.h"
#include "support/scratch_dir.h"

namespace kubra::test {
namespace {

struct Said {
    std::string status;
    std::string output;  // stdout and stderr
};

// Runs the game with the arguments and no display, so that one that wrongly goes on to open
// its window ends at once too, saying so.
Said run_kubra(const std::vector<std::string>& arguments) {
    const ScratchDir dir("output");
    const std::string path = (dir / "said.txt").string();
    std::vector<std::string> command{"env",
                                     "-u",
                                     "DISPLAY",
                                     "-u",
                                     "WAYLAND_DISPLAY",
                                     "-u",
                                     "SDL_VIDEODRIVER",
                                     KUBRA_DESKTOP_BIN};
    command.insert(command.end(), arguments.begin(), arguments.end());
    Child game(command, {{"SDL_AUDIODRIVER", "dummy"}}, -1, path);
    const std::optional<int> status = game.wait_for_end(milliseconds(5000));
    return {status ? describe_status(*status) : "still running", file_text(path)};
}

const std::string usage = "usage: kubra [--record FILE | --replay FILE] [--help] [--version]\n";

TEST(CommandLine, HelpTellsTheGameItsKeysButtonsOptionsAndEnvironment) {
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const Said said = run_kubra({option});
        EXPECT_EQ(said.status, "exit status 0");
        EXPECT_TRUE(said.output.starts_with(usage)) << said.output;
        for (const char* part : {"maze", "Esc", "in the lives menu, end the game", "Alt+Enter",
                                 "D-pad", "Start", "--record FILE", "--replay FILE", "--version",
                                 "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}) {
            EXPECT_NE(said.output.find(part), std::string::npos) << part;
        }
    }
}

TEST(CommandLine, VersionIsOneLine) {
    const Said said = run_kubra({"--version"});
    EXPECT_EQ(said.status, "exit status 0");
    EXPECT_TRUE(said.output.starts_with("kubra ") && said.output.ends_with("\n") &&
                said.output.find('\n') == said.output.size() - 1)
        << said.output;
}

TEST(CommandLine, RefusesWhatItCannotDoWithItsReason) {
    const ScratchDir scratch;
    const std::string dir = scratch.path().string() + "/";
    const std::string bad_script = dir + "bad_script.txt";
    std::ofstream(bad_script) << "1 enter\n2 jump\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string status;
        std::string output;
    };
    const std::vector<Case> cases{
        {{"--fast"}, "exit status 2", "kubra: unknown argument \"--fast\"\n" + usage},
        {{"--record"}, "exit status 2", "kubra: --record needs a file\n" + usage},
        {{"--replay", "a", "--replay", "b"},
         "exit status 2",
         "kubra: --replay is given twice\n" + usage},
        {{"--record", "a", "--replay", "b"},
         "exit status 2",
         "kubra: --record and --replay cannot go together\n" + usage},
        {{"--replay", bad_script},
         "exit status 2",
         "kubra: " + bad_script + ": line 2: unknown key name \"jump\"\n"},
        {{"--replay", dir + "no such recording"},
         "exit status 2",
         "kubra: cannot read " + dir + "no such recording: No such file or directory\n"},
        {{"--record", dir + "no such folder/recording"},
         "exit status 1",
         "kubra: cannot write " + dir + "no such folder/recording: No such file or directory\n"},
        {{"--record", "/dev/full"},
         "exit status 1",
         "kubra: cannot write /dev/full: No space left on device\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + (c.arguments.size() > 1 ? c.arguments[1] : ""));
        const Said said = run_kubra(c.arguments);
        EXPECT_EQ(said.status, c.status);
        EXPECT_EQ(said.output, c.output);
    }
}

}  // namespace
}  // namespace kubra::test
