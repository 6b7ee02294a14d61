// command_line_test.cpp -- the desktop game's options: help, version, and what it refuses
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/files.h"
#include "support/scratch_dir.h"

namespace kubra::test {
namespace {

// Runs the built game as a child process and compares how it ended, and what it printed, with the
// exact text wanted. Most tests go through run_kubra, which waits for the end and hands back both
// as a Said. Tests that must act on the game while it runs, by a signal or a memory bound, start a
// Child themselves. With no display to open, a run that accepts its options ends at the window
// error, and that line then proves the game got past its options and settings.
struct Said {
    std::string status;
    std::string output;  // stdout and stderr
};

// A folder with no kubra/settings in it: the player's own settings never reach a test.
const std::string no_settings = std::string(KUBRA_SOURCE_DIR) + "/tests/desktop";

// Runs the game with the arguments and no display, so that one that wrongly goes on to open
// its window ends at once too, saying so; its settings are those in `config`'s kubra folder.
Said run_kubra(const std::vector<std::string>& arguments, const std::string& config = no_settings) {
    // The output goes to a file and not a pipe, so nothing has to drain it while the game runs,
    // and it can be read after a timeout too.
    const ScratchDir dir("output");
    const std::string path = (dir / "said.txt").string();
    // env -u takes out what the tests inherit from the desktop they are run on. SDL_VIDEODRIVER
    // goes as well, since it could name a driver that needs no display, and the game would then
    // open its window after all.
    std::vector<std::string> command{"env",
                                     "-u",
                                     "DISPLAY",
                                     "-u",
                                     "WAYLAND_DISPLAY",
                                     "-u",
                                     "SDL_VIDEODRIVER",
                                     KUBRA_DESKTOP_BIN};
    command.insert(command.end(), arguments.begin(), arguments.end());
    Child game(command, {{"SDL_AUDIODRIVER", "dummy"}, {"XDG_CONFIG_HOME", config}}, -1, path);
    const std::optional<int> status = game.wait_for_end(milliseconds(5000));
    // A game that outlives the five seconds gets a status that no test expects, so the comparison
    // fails and shows what was printed until then.
    return {status ? describe_status(*status) : "still running", file_text(path)};
}

// The help text begins with this line, and a refusal of the arguments themselves ends with it, so
// a new option has to be added here too.
const std::string usage =
    "usage: kubra [--record FILE | --replay FILE] [--scale MODE] [--volume 0-100] [--settings]"
    " [--help] [--version]\n";

TEST(CommandLine, HelpTellsTheGameItsKeysButtonsOptionsAndEnvironment) {
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const Said said = run_kubra({option});
        EXPECT_EQ(said.status, "exit status 0");
        EXPECT_TRUE(said.output.starts_with(usage)) << said.output;
        // The words are looked for anywhere in the text, so the help can be reworded or reordered
        // as long as it still names each of these.
        for (const char* part :
             {"maze", "Esc", "in the lives menu, end the game", "Alt+Enter", "D-pad", "Start", "F9",
              "--record FILE", "--replay FILE", "--scale MODE", "sharp", "integer", "square",
              "--volume 0-100", "--settings", "key SCANCODE", "--version", "SDL_VIDEODRIVER",
              "SDL_AUDIODRIVER"}) {
            EXPECT_NE(said.output.find(part), std::string::npos) << part;
        }
    }
}

TEST(CommandLine, VersionIsOneLine) {
    const Said said = run_kubra({"--version"});
    EXPECT_EQ(said.status, "exit status 0");
    // The first line end must also be the last character. "kubra 1.2\n" has 10 characters and its
    // line end at 9, which passes; "kubra 1\n2\n" has its first at 7, not 9, and fails.
    EXPECT_TRUE(said.output.starts_with("kubra ") && said.output.ends_with("\n") &&
                said.output.find('\n') == said.output.size() - 1)
        << said.output;
}

TEST(CommandLine, RefusesWhatItCannotDoWithItsReason) {
    const ScratchDir scratch;
    // The closing slash lets file names be appended directly, and the folder itself serves below
    // as a replay that is a directory.
    const std::string dir = scratch.path().string() + "/";
    const std::string bad_script = dir + "bad_script.txt";
    std::ofstream(bad_script) << "1 enter\n2 jump\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string status;
        std::string output;
    };
    // Wrong arguments give status 2 and the usage line. A replay file that cannot be read or
    // parsed gives status 2 without the usage line, and a recording that cannot be written gives
    // status 1. Giving an option twice is refused even when both values agree, as with square.
    const std::vector<Case> cases{
        {{"--fast"}, "exit status 2", "kubra: unknown argument \"--fast\"\n" + usage},
        {{"--record"}, "exit status 2", "kubra: --record needs a file\n" + usage},
        {{"--replay", "a", "--replay", "b"},
         "exit status 2",
         "kubra: --replay is given twice\n" + usage},
        {{"--volume"},
         "exit status 2",
         "kubra: --volume takes a whole number from 0 to 100, not \"\"\n" + usage},
        {{"--volume", "101"},
         "exit status 2",
         "kubra: --volume takes a whole number from 0 to 100, not \"101\"\n" + usage},
        {{"--volume", "loud"},
         "exit status 2",
         "kubra: --volume takes a whole number from 0 to 100, not \"loud\"\n" + usage},
        {{"--volume", "5", "--volume", "6"},
         "exit status 2",
         "kubra: --volume is given twice\n" + usage},
        {{"--record", "a", "--replay", "b"},
         "exit status 2",
         "kubra: --record and --replay cannot go together\n" + usage},
        {{"--scale"}, "exit status 2", "kubra: --scale needs a mode\n" + usage},
        {{"--scale", "4:3"},
         "exit status 2",
         "kubra: --scale wants sharp|integer|square, not \"4:3\"\n" + usage},
        {{"--scale", "square", "--scale", "square"},
         "exit status 2",
         "kubra: --scale is given twice\n" + usage},
        {{"--replay", bad_script},
         "exit status 2",
         "kubra: " + bad_script + ": line 2: unknown key name \"jump\"\n"},
        {{"--replay", dir + "no such recording"},
         "exit status 2",
         "kubra: cannot read " + dir + "no such recording: No such file or directory\n"},
        {{"--record", dir + "no such folder/recording"},
         "exit status 1",
         "kubra: cannot write " + dir + "no such folder/recording: No such file or directory\n"},
        {{"--replay", dir}, "exit status 2", "kubra: cannot read " + dir + ": Is a directory\n"},
        // Bytes a terminal would act on are shown escaped.
        {{"--\x1b[2J"}, "exit status 2", "kubra: unknown argument \"--\\x1b[2J\"\n" + usage},
        {{"--replay", dir + "a\x1b[2J"},
         "exit status 2",
         "kubra: cannot read " + dir + "a\\x1b[2J: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + (c.arguments.size() > 1 ? c.arguments[1] : ""));
        const Said said = run_kubra(c.arguments);
        EXPECT_EQ(said.status, c.status);
        // The whole output is compared, so a second message or a stray warning fails the case as
        // well.
        EXPECT_EQ(said.output, c.output);
    }
}

// --settings says where the file is and what each line makes, and ends; the game itself tells
// the bad lines and starts (here up to the window it cannot open), its volume given twice.
TEST(CommandLine, SettingsAreToldLineByLineAndABadLineDoesNotStopTheGame) {
    const ScratchDir dir;
    // The folder's name holds an escape byte, so the game must open the raw path but print it
    // escaped; the two strings are those two forms of one path.
    const std::string config = dir.path().string() + "/a\x1b[2J";
    const std::string shown = dir.path().string() + "/a\\x1b[2J/kubra/settings";
    std::filesystem::create_directories(config + "/kubra");
    // The bad line stands third, between good ones: the line number must count the comment, and
    // the line after it must still be read.
    std::ofstream(config + "/kubra/settings")
        << "# mine\nvolume = 30\nkey W = jump\nkey A = left\n";
    const std::string bad_line =
        "kubra: " + shown +
        ": line 3: a key stands for up, down, left, right, enter, space or esc, not \"jump\"; "
        "the line is ignored\n";
    const std::string window = "kubra: cannot open a window: no display (DISPLAY is not set)\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string status;
        std::string output;
    };
    // The two plain starts expect the bad line first and the window error after it, which shows
    // the game went on. An empty output stands for the help text, of which only the beginning is
    // compared.
    const Case cases[] = {
        {{"--settings"},
         "exit status 0",
         "settings file: " + shown +
             "\nline 1: a comment\nline 2: volume 30\nline 3: ignored: a key stands for up, "
             "down, left, right, enter, space or esc, not \"jump\"\nline 4: the key A (4) "
             "stands for left\n"},
        {{}, "exit status 1", bad_line + window},
        {{"--volume", "60"}, "exit status 1", bad_line + window},
        {{"--help"}, "exit status 0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "no arguments" : c.arguments.front());
        const Said said = run_kubra(c.arguments, config);
        EXPECT_EQ(said.status, c.status);
        if (c.output.empty()) {
            // Help must come first in the output, so a complaint about the settings printed before
            // it would fail here.
            EXPECT_TRUE(said.output.starts_with(usage)) << said.output;
        } else {
            EXPECT_EQ(said.output, c.output);
        }
    }
}

// A settings file that is not a plain file of a few lines is not read, and the game starts.
TEST(CommandLine, SettingsThatCannotBeReadAreSaidSoAndTheGameStarts) {
    const ScratchDir dir;
    std::filesystem::create_directories(dir / "huge/kubra");
    // 64 KiB is 65536 bytes, so this is one byte too many. Read as text it would be a single
    // harmless comment, which leaves the size as the only reason to refuse it.
    std::ofstream(dir / "huge/kubra/settings") << std::string(65537, '#');
    std::filesystem::create_directories(dir / "fifo/kubra");
    // Opening a FIFO for reading waits for a writer, and none comes here. A game that opened the
    // file without looking at its type first would hang until run_kubra gives up.
    ASSERT_EQ(mkfifo((dir / "fifo/kubra/settings").c_str(), 0600), 0);
    std::filesystem::create_directories(dir / "none");
    const std::string root = dir.path().string();
    const std::string window = "kubra: cannot open a window: no display (DISPLAY is not set)\n";
    struct Case {
        std::string config;
        std::vector<std::string> arguments;
        std::string output;
    };
    // A missing file is normal, so a plain start says nothing about it and only --settings
    // mentions it. In the plain starts the window error at the end shows that the game went on
    // without the settings.
    const Case cases[] = {
        {"huge",
         {},
         "kubra: " + root +
             "/huge/kubra/settings: larger than 64 KiB; the settings are not read\n" + window},
        {"fifo",
         {},
         "kubra: " + root +
             "/fifo/kubra/settings: not a regular file; the settings are not read\n" + window},
        {"none", {}, window},
        {"fifo",
         {"--settings"},
         "settings file: " + root + "/fifo/kubra/settings\nnot read: not a regular file\n"},
        {"none",
         {"--settings"},
         "settings file: " + root +
             "/none/kubra/settings\nthere is no such file: the game plays with its defaults\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config + (c.arguments.empty() ? "" : " --settings"));
        const Said said = run_kubra(c.arguments, root + "/" + c.config);
        EXPECT_EQ(said.output, c.output);
    }
}

std::vector<std::string> names_in(const ScratchDir& dir) {
    std::vector<std::string> names;
    // The iterator leaves out "." and ".." and promises no order. The callers compare with a
    // single name, so the order does not matter to them.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// There is no window to open here: the recording never starts, and the file it was to
// replace stays as it was, with nothing left beside it, also when a signal comes meanwhile.
TEST(CommandLine, ARecordingThatNeverStartsLeavesTheOldFileAsItWas) {
    const ScratchDir dir;
    const std::string old = (dir / "old.keys").string();
    std::ofstream(old) << "1 enter\n";
    const Said said = run_kubra({"--record", old});
    EXPECT_EQ(said.status, "exit status 1");
    EXPECT_EQ(said.output, "kubra: cannot open a window: no display (DISPLAY is not set)\n");
    EXPECT_EQ(file_text(old), "1 enter\n");
    // The list must hold this one name, so a temporary file left beside the recording fails the
    // test too.
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"old.keys"});

    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // Eight delays from 0 to 3500 microseconds for each of three signals, 24 runs in all, so
        // that the signal lands at different moments of the start.
        for (int delay_us = 0; delay_us < 4000; delay_us += 500) {
            SCOPED_TRACE(std::to_string(signal) + " after " + std::to_string(delay_us) + " us");
            Child game({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER",
                        KUBRA_DESKTOP_BIN, "--record", old},
                       {{"SDL_AUDIODRIVER", "dummy"}}, -1, (dir / "said.txt").string());
            std::this_thread::sleep_for(std::chrono::microseconds(delay_us));
            kill(game.pid(), signal);
            // Only the end itself is required, not its status: either the signal or the window
            // error may come first.
            ASSERT_TRUE(game.wait_for_end(milliseconds(5000)).has_value());
            EXPECT_EQ(file_text(old), "1 enter\n");
            // The game's output lies in the same folder, so it has to go before the names are
            // compared.
            std::filesystem::remove(dir / "said.txt");
            EXPECT_EQ(names_in(dir), std::vector<std::string>{"old.keys"});
        }
    }
}

// A FIFO is written in place, so its open waits for a reader, as the shell's would; Ctrl+C
// ends the wait, and the FIFO stays a FIFO.
TEST(CommandLine, ARecordingWaitingForAFifosReaderEndsAtCtrlC) {
    const ScratchDir dir;
    const std::string fifo = (dir / "recording").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Child game({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER",
                KUBRA_DESKTOP_BIN, "--record", fifo},
               {{"SDL_AUDIODRIVER", "dummy"}}, -1, (dir / "said.txt").string());
    // Still running after 300 ms means the game is waiting in its open; had it ended by itself,
    // the signal below would prove nothing.
    EXPECT_FALSE(game.wait_for_end(milliseconds(300)).has_value()) << "no reader, no wait";
    kill(game.pid(), SIGINT);
    const std::optional<int> status = game.wait_for_end(milliseconds(5000));
    ASSERT_TRUE(status.has_value()) << "Ctrl+C did not end the wait";
    // The wait status must show death by the signal, not an ordinary exit, so that a shell that
    // started the game sees the interruption.
    EXPECT_EQ(describe_status(*status), "killed by signal 2");
    struct stat status_of_fifo {};
    // lstat does not follow links, so a symbolic link put in the FIFO's place would be noticed.
    ASSERT_EQ(lstat(fifo.c_str(), &status_of_fifo), 0);
    EXPECT_TRUE(S_ISFIFO(status_of_fifo.st_mode));
}

// The game's address space at the moment, from its /proc entry.
std::size_t address_space(pid_t pid) {
    std::istringstream status(file_text("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmSize:")) {
            // The label is 7 characters long; stoul skips the blanks after it and stops before the
            // unit. "VmSize:   20480 kB" gives 20480 * 1024 = 20971520 bytes.
            return std::stoul(line.substr(7)) * 1024;
        }
    }
    // No such line was found, as for a process that has ended but is not yet waited for.
    return 0;
}

// A replay of the longest script, read through a FIFO: while the game waits at the FIFO, its
// address space is bounded to 16 MB more than it has, too little for the script's keys.
TEST(CommandLine, OutOfMemorySaysSoInOneLine) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's shadow memory takes more address space than any bound";
#endif
    const ScratchDir dir;
    const std::string fifo = (dir / "keys").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string said = (dir / "said.txt").string();
    Child game({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER",
                KUBRA_DESKTOP_BIN, "--replay", fifo},
               {{"SDL_AUDIODRIVER", "dummy"}}, -1, said);
    // This open returns only when the FIFO has a reader, so by then env has become the game and
    // its libraries are loaded. Measured earlier, the address space would be too small and the
    // bound would stop the start itself.
    const int writer = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);  // once the game reads it
    ASSERT_GE(writer, 0);
    // Nothing has been written yet, so the game cannot have begun to store keys when it is
    // measured and bounded.
    const std::size_t bound = address_space(game.pid()) + 16 * 1024 * 1024;
    const rlimit limit{bound, bound};
    ASSERT_EQ(prlimit(game.pid(), RLIMIT_AS, &limit, nullptr), 0) << std::strerror(errno);
    // One character, 2047 times " a" and the line end make 4096 bytes. Written 4096 times, that is
    // 16 MiB of text, as much as the whole allowance, holding more than 8 million keys.
    std::string line = "0";
    for (int i = 0; i < 2047; ++i) {
        line += " a";
    }
    line += '\n';
    // Writing to a FIFO whose reader has gone raises SIGPIPE, which would end the test program.
    // Ignored, it leaves a failed write, and the loop stops there.
    const auto old_handler = std::signal(SIGPIPE, SIG_IGN);  // the game may go before the end
    for (int i = 0; i < 4096; ++i) {
        if (write(writer, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            break;
        }
    }
    // Closing the only writer gives the game its end of file, without which it could wait for more
    // text forever.
    close(writer);
    std::signal(SIGPIPE, old_handler);
    const std::optional<int> status = game.wait_for_end(milliseconds(10000));
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(describe_status(*status), "exit status 1");
    EXPECT_EQ(file_text(said), "kubra: out of memory\n");
}

// A device is written into, never replaced, and a full one says so at once; the device is the
// test's own, never the system's.
TEST(CommandLine, ARecordingIntoAFullDeviceSaysSo) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "making a device takes root";
    }
    const ScratchDir dir;
    const std::string full = (dir / "full").string();
    // On Linux this number is the device whose writes fail with ENOSPC, the error the message
    // below must report.
    ASSERT_EQ(mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    const Said said = run_kubra({"--record", full});
    EXPECT_EQ(said.status, "exit status 1");
    EXPECT_EQ(said.output, "kubra: cannot write " + full + ": No space left on device\n");
    struct stat status {};
    ASSERT_EQ(lstat(full.c_str(), &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    // The type and the number together show that the node is still the same device and not a file
    // renamed over it.
    EXPECT_EQ(status.st_rdev, makedev(1, 7));
}

}  // namespace
}  // namespace kubra::test
