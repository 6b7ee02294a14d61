// cli_test.cpp -- kubra-headless as a program: its exit statuses, messages and output files
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/palette.h"
#include "png_reader.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using kubra::test::file_text;
using kubra::test::lines_of;

// Runs kubra-headless as a separate process and checks its exit status, its two output streams and
// the files it leaves. Cli::run puts the input in a file and passes on to run_reading, which has a
// shell run the program in the scratch directory and reads the captured streams back into a Ran.
// File names in the arguments are relative to that directory, where path() finds them again. The
// tests expect 0 for a game that ended, 1 for a failed output, 2 for bad arguments or scripts and
// 3 for a run stopped at its limit. The signal test uses Child instead, as it needs a process id.
struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

class Cli : public testing::Test {
  protected:
    fs::path path(const std::string& name) const { return dir_ / name; }

    // Writes to the same keys.txt at each call, replacing the script before it. Tests name the
    // file in their arguments as "--keys keys.txt", so a run uses whichever script was written
    // last.
    fs::path script(const std::string& text) const {
        const fs::path file = path("keys.txt");
        std::ofstream(file) << text;
        return file;
    }

    // Runs the program with the arguments as the shell reads them, in the test's directory,
    // the input on its standard input, after the shell's commands given (a limit).
    Ran run(const std::string& arguments, const std::string& input = "",
            const std::string& before = "") const {
        // Written even when the input is empty: the program then meets the end of a file at once,
        // and not whatever standard input the test run itself has.
        std::ofstream(path("stdin")) << input;
        return run_reading(arguments, "<stdin", before);
    }

    // The same with standard input as the shell redirection gives it.
    Ran run_reading(const std::string& arguments, const std::string& redirection,
                    const std::string& before = "") const {
        // `before` runs in the same shell as the program, so a limit set there is inherited; it
        // has to bring its own separator, as "ulimit -v 200000; " does. The arguments go in
        // unquoted, which lets a test use quotes and $(printf ...) to make unusual values. The
        // output files also lie in the scratch directory because the cd comes first.
        const std::string command = "cd '" + dir_.path().string() + "' && " + before + "'" +
                                    KUBRA_HEADLESS_BIN + "' " + arguments + " " + redirection +
                                    " >stdout 2>stderr";
        const int raw = std::system(command.c_str());
        Ran ran;
        // std::system gives a wait status, from which the exit status has to be taken. The -1 for
        // a shell that did not exit normally equals no status a test expects.
        ran.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        ran.out = file_text(path("stdout"));
        ran.err = file_text(path("stderr"));
        return ran;
    }

    kubra::test::ScratchDir dir_;
};

// Escape at half a second and space at one second end the game by itself at 1 s, with status 0,
// well before the default limit of 600 s.
constexpr const char* quit_at_once = "0.5 esc\n1 space\n";

// What follows the message on a bad command line, as the desktop game's usage line follows its.
const std::string synopsis =
    "usage: kubra-headless [--clock SECONDS] [--keys FILE | --verify FILE] [--until SECONDS]\n"
    "                      [--trace FILE] [--frames DIR] [--shot SECONDS:FILE]...\n"
    "                      [--animation FROM:TO:FILE] [--size WIDTHxHEIGHT [--scale MODE]]\n"
    "       kubra-headless --help | --version\n";

// A file that cannot be read is no fault of the command line: its message comes alone.
TEST_F(Cli, BadArgumentsGiveStatusTwoTheirLineAndTheSynopsis) {
    struct Case {
        std::string arguments;
        std::string message;
        bool synopsis = true;
    };
    // The shell turns the printf cases into real control bytes, which the messages must show as
    // \x1b or \x09 and never send raw to a terminal. Long values are cut: the escape byte and
    // "[31m" make 5 characters, and 27 nines bring them to 32 before the dots. Times are told
    // apart to the microsecond, so 5.000001 is after 5 while 0.0000001 is too fine to be taken.
    // --help counts as unknown when another option goes with it.
    const Case cases[] = {
        {"--clock 86400",
         "kubra-headless: --clock wants seconds since midnight, 0 to 86399.999999, not "
         "\"86400\"\n"},
        {"--clock 99999999",
         "kubra-headless: --clock wants seconds since midnight, 0 to 86399.999999, not "
         "\"99999999\"\n"},
        {"--clock 0.0000001",
         "kubra-headless: --clock wants seconds since midnight, 0 to 86399.999999, not "
         "\"0.0000001\"\n"},
        {"--clock -1",
         "kubra-headless: --clock wants seconds since midnight, 0 to 86399.999999, not \"-1\"\n"},
        {"--clock noon",
         "kubra-headless: --clock wants seconds since midnight, 0 to 86399.999999, not "
         "\"noon\"\n"},
        {"--until 0", "kubra-headless: --until wants a time after the start\n"},
        {"--until 1e3", "kubra-headless: --until wants seconds, such as 12 or 0.5, not \"1e3\"\n"},
        {"--until", "kubra-headless: --until needs a value\n"},
        {"--trace ''", "kubra-headless: --trace needs a value\n"},
        {"--shot 5", "kubra-headless: --shot wants SECONDS:FILE, not \"5\"\n"},
        {"--shot 5:", "kubra-headless: --shot wants SECONDS:FILE, not \"5:\"\n"},
        {"--shot x:a.png", "kubra-headless: --shot wants seconds, such as 12 or 0.5, not \"x\"\n"},
        {"--keys missing.txt",
         "kubra-headless: cannot read missing.txt: No such file or directory\n", false},
        {"--keys .", "kubra-headless: cannot read .: Is a directory\n", false},  // opens, no read
        {"--keys \"$(printf 'a\\033[2Jb')\"",
         "kubra-headless: cannot read a\\x1b[2Jb: No such file or directory\n", false},
        {"--help --until 5", "kubra-headless: unknown argument \"--help\"\n"},
        {"--shot 601:a.png",
         "kubra-headless: --shot at 601.000000 s comes after --until 600.000000 s\n"},
        {"--until 5 --shot 2:a.png --shot 5.000001:b.png",
         "kubra-headless: --shot at 5.000001 s comes after --until 5.000000 s\n"},
        {"--animation 1:2", "kubra-headless: --animation wants FROM:TO:FILE, not \"2\"\n"},
        {"--animation 2:1:a.png", "kubra-headless: --animation wants TO after FROM\n"},
        {"--until 5 --animation 1:6:a.png",
         "kubra-headless: --animation to 6.000000 s goes past --until 5.000000 s\n"},
        {"--size 640", "kubra-headless: --size wants WIDTHxHEIGHT, such as 640x480, not \"640\"\n"},
        {"--size 2x1", "kubra-headless: --size wants WIDTHxHEIGHT, such as 640x480, not \"2x1\"\n"},
        {"--size 640x480 --scale crisp",
         "kubra-headless: --scale wants sharp|integer|square, not \"crisp\"\n"},
        {"--scale integer", "kubra-headless: --scale goes with --size\n"},
        {"--size 640x480 --scale square --scale sharp", "kubra-headless: --scale given twice\n"},
        {"--until 5 extra", "kubra-headless: unknown argument \"extra\"\n"},
        {"--until \"$(printf '\\033[31m')" + std::string(100, '9') + '"',
         "kubra-headless: --until wants seconds, such as 12 or 0.5, not \"\\x1b[31m" +
             std::string(27, '9') + "...\"\n"},
        {"--shot " + std::string(100, 'x'),
         "kubra-headless: --shot wants SECONDS:FILE, not "
         "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\"\n"},
        {"\"$(printf '\\t')\"", "kubra-headless: unknown argument \"\\x09\"\n"},
        // The second --keys is refused before either file is looked for.
        {"--keys missing.txt --keys missing.txt", "kubra-headless: --keys given twice\n"},
        {"--until 5 --trace a --until 6", "kubra-headless: --until given twice\n"},
        {"--clock 1 --clock 1", "kubra-headless: --clock given twice\n"},
        {"--trace a --trace b", "kubra-headless: --trace given twice\n"},
        {"--frames a --frames a", "kubra-headless: --frames given twice\n"},
    };
    for (const Case& c : cases) {
        const Ran ran = run(c.arguments);
        EXPECT_EQ(ran.status, 2) << c.arguments;
        // The whole of standard error is compared, so a second message or a synopsis after an
        // unreadable file would fail here.
        EXPECT_EQ(ran.err, c.message + (c.synopsis ? synopsis : "")) << c.arguments;
        EXPECT_EQ(ran.out, "") << c.arguments;
    }
}

TEST_F(Cli, HelpAndVersion) {
    for (const char* option : {"--help", "-h"}) {
        const Ran ran = run(option);
        EXPECT_EQ(ran.status, 0);
        EXPECT_EQ(ran.err, "");
        // rfind from position 0 can match only at the start, so this asks whether the text begins
        // with the usage line.
        EXPECT_EQ(ran.out.rfind("usage: kubra-headless [--clock SECONDS]", 0), 0u) << ran.out;
        for (const char* told :
             {"600 s", "seeds the random generator", "000001.png",
              "the picture on the screen at that virtual time", "--animation", "Exit status"}) {
            EXPECT_NE(ran.out.find(told), std::string::npos) << told;
        }
    }
    const Ran ran = run("--version");
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.out.rfind("kubra-headless ", 0), 0u);
    // The version itself is left open; only the program's name in front and the single line are
    // fixed.
    EXPECT_EQ(lines_of(ran.out).size(), 1u);
}

TEST_F(Cli, ABadScriptNamesItsLineAndNothingRuns) {
    // Blank lines and comments count towards the line number: the bad key name is in the fourth
    // line though it is only the second with keys.
    script("0.5 enter\n\n# fine so far\n2 enter escape\n");
    Ran ran = run("--keys keys.txt --trace trace.jsonl");
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.err, "kubra-headless: keys.txt: line 4: unknown key name \"escape\"\n");
    // No trace file shows that the script was read to its end and refused before any output was
    // put in place.
    EXPECT_FALSE(fs::exists(path("trace.jsonl")));

    // A lone "-" means standard input, and the message then says "standard input" where a file's
    // name would stand.
    ran = run("--keys -", "3 up\n2 down\n");
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.err,
              "kubra-headless: standard input: line 2: time 2 is earlier than the line before\n");

    // Standard input closed, or a folder, is no script at all, not an empty one.
    for (const auto& [redirection, reason] :
         {std::pair{"<&-", "Bad file descriptor"}, std::pair{"<.", "Is a directory"}}) {
        // run() would always supply a readable file, so these cases give the redirection
        // themselves. "<&-" leaves descriptor 0 closed; "<." opens a folder, and it is the reading
        // that fails.
        ran = run_reading("--keys - --trace trace.jsonl", redirection);
        EXPECT_EQ(ran.status, 2) << redirection;
        EXPECT_EQ(ran.err,
                  std::string("kubra-headless: cannot read standard input: ") + reason + "\n");
        EXPECT_FALSE(fs::exists(path("trace.jsonl")));
    }
}

// The time of day seeds the random generator, which places level two's hazard: the trace of
// the first seconds of level two shows which clock the run started at.
TEST_F(Cli, TheStartClockComesFromTheOptionOrTheScript) {
    // The stored script wins level one, and the two presses of space at 19 and 20 s lead on into
    // level two. Stopping at 23 s leaves time for the hazard to show in the trace, and is why
    // these runs give status 3.
    const std::string keys = file_text(KUBRA_SOURCE_DIR "/tests/game/scripts/level-one-won.keys") +
                             "19 space\n20 space\n";
    script(keys);
    ASSERT_EQ(run("--keys keys.txt --clock 4000 --until 23 --trace option.jsonl").status, 3);
    script("clock 4000\n" + keys);
    ASSERT_EQ(run("--keys keys.txt --until 23 --trace script.jsonl").status, 3);
    // keys.txt still says clock 4000 here, so the option and the script agree, which is allowed.
    // Only a difference between them is refused, as the last run of this test shows.
    ASSERT_EQ(run("--clock 4000 --keys keys.txt --until 23 --trace both.jsonl").status, 3);
    script("clock 30000\n" + keys);
    ASSERT_EQ(run("--keys keys.txt --until 23 --trace other.jsonl").status, 3);
    // Comparing inside EXPECT_TRUE keeps two whole traces out of the message when they differ.
    EXPECT_TRUE(file_text(path("script.jsonl")) == file_text(path("option.jsonl")));
    EXPECT_TRUE(file_text(path("both.jsonl")) == file_text(path("option.jsonl")));
    // Without this the two matches above would prove little: they would also hold if the clock had
    // no effect on the trace.
    EXPECT_FALSE(file_text(path("other.jsonl")) == file_text(path("option.jsonl")));

    // The script in place is now the one with clock 30000, so the option's 4000 contradicts it.
    // Neither wins: the run is refused and no trace appears.
    const Ran ran = run("--keys keys.txt --clock 4000 --trace conflict.jsonl");
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.err,
              "kubra-headless: --clock 4000.000000 and the key script's clock 30000.000000 "
              "differ\n");
    EXPECT_FALSE(fs::exists(path("conflict.jsonl")));
}

// Reading stops at the first line too long, or once the script is too long.
TEST_F(Cli, AnEndlessOrHugeScriptIsRefused) {
    // The device gives zero bytes without end and never a newline, so a reader that first gathered
    // a whole line would not come back. The limit has to act while the line is being read.
    Ran ran = run("--keys /dev/zero");
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.err, "kubra-headless: /dev/zero: line 1: longer than 4096 bytes\n");

    std::string huge;
    while (huge.size() <= 17 * 1024 * 1024) {
        huge += "1 up\n";
    }
    ran = run("--keys -", huge);
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.err,
              "kubra-headless: standard input: line 3355444: the script goes on past 16777216 "
              "bytes\n");
}

TEST_F(Cli, AnUnwritableOutputGivesStatusOne) {
    // A plain file where a folder is needed stops the making of plain_file/frames for every user,
    // root included, which taking away permissions would not.
    std::ofstream(path("plain_file")) << "not a directory";
    script(quit_at_once);
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"--trace no/such/dir/trace.jsonl",
         "kubra-headless: cannot write no/such/dir/trace.jsonl: No such file or directory\n"},
        {"--shot 0.2:no/such/dir/a.png",
         "kubra-headless: cannot write no/such/dir/a.png: No such file or directory\n"},
    };
    for (const auto& c : cases) {
        const Ran ran = run("--keys keys.txt " + c.arguments);
        // Status 1 sets a failed output apart from a bad command line, and the message comes
        // without the synopsis.
        EXPECT_EQ(ran.status, 1) << c.arguments;
        EXPECT_EQ(ran.err, c.message) << c.arguments;
        EXPECT_EQ(ran.out, "") << c.arguments;
    }
    // The trace of a run cut short by a failed output says so where a whole run says "stop".
    Ran ran = run("--until 5 --trace f.jsonl --shot 0.5:nope/x.png");
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.err, "kubra-headless: cannot write nope/x.png: No such file or directory\n");
    // The trace was open when the shot failed and is kept, with the failure as its last event. A
    // run that is out of memory or killed by a signal leaves no trace file instead.
    EXPECT_EQ(lines_of(file_text(path("f.jsonl"))).back(),
              R"({"t":0.054926,"ev":"failed","error":"cannot write nope/x.png: No such file or )"
              R"(directory"})");

    ran = run("--keys keys.txt --frames plain_file/frames");
    EXPECT_EQ(ran.status, 1);
    // The system's reason after the colon is not fixed here, but the next check still holds the
    // message to one line.
    EXPECT_EQ(ran.err.rfind("kubra-headless: cannot make plain_file/frames: ", 0), 0u) << ran.err;
    EXPECT_EQ(lines_of(ran.err).size(), 1u);
}

// A device or a FIFO given as an output is written into, as a shell's redirection would: it
// stays what it was, and a FIFO's reader gets the whole trace. The devices are the test's own.
TEST_F(Cli, AnOutputThatIsADeviceOrAFifoIsWrittenInPlace) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "making a device takes root";
    }
    // Makes a character device with major number 1, Linux's memory devices, under a name in the
    // scratch directory. There minor 3 discards what is written and minor 7 refuses it as if the
    // disk were full.
    const auto device = [&](const char* name, unsigned minor) {
        const std::string made = path(name).string();
        EXPECT_EQ(mknod(made.c_str(), S_IFCHR | 0666, makedev(1, minor)), 0) << made;
        return made;
    };
    // Checks the type and the device number, not just that the name exists. lstat does not follow
    // links, so a regular file or a link put in the device's place would be noticed.
    const auto still = [&](const char* name, unsigned minor) {
        struct stat status {};
        return lstat(path(name).c_str(), &status) == 0 && S_ISCHR(status.st_mode) &&
               status.st_rdev == makedev(1, minor);
    };
    device("null", 3);
    device("full", 7);
    // The trace and the shot both go to the one device, so neither may be written beside it and
    // renamed over it.
    Ran ran = run("--until 1 --trace null --shot 0.5:null");
    EXPECT_EQ(ran.status, 3);
    EXPECT_EQ(ran.err, "");
    EXPECT_TRUE(still("null", 3));
    // Every write to this device fails for lack of space, so the message must name the output and
    // the run must end with status 1.
    ran = run("--until 1 --trace full");
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.err, "kubra-headless: cannot write full: No space left on device\n");
    EXPECT_TRUE(still("full", 7));

    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    std::string heard;
    // Opening a FIFO waits until the other end is opened too. The reader therefore needs a thread
    // of its own, started before run(), which does not return until the program has ended.
    std::thread reader([&] { heard = file_text(path("fifo")); });
    ran = run("--until 20 --trace fifo");
    // file_text returns once the writer has closed its end. `heard` belongs to the thread until
    // this join, so it may be read only after it.
    reader.join();
    EXPECT_EQ(ran.status, 3) << ran.err;
    // The same run into a regular file gives the text to compare with, since equal arguments give
    // equal traces.
    ASSERT_EQ(run("--until 20 --trace plain.jsonl").status, 3);
    EXPECT_TRUE(heard == file_text(path("plain.jsonl"))) << heard.size() << " bytes";
    struct stat status {};
    ASSERT_EQ(lstat(path("fifo").c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// Killed in level one, where the run would go on for minutes of real time, the runner takes
// its temporary with it and ends by the signal.
TEST(CliSignals, EndTheRunByThemselvesAndLeaveNoTemporary) {
    const kubra::test::ScratchDir dir;
    std::ofstream(dir / "keys.txt") << "0.5 enter\n1 space\n";
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        SCOPED_TRACE(signal);
        const std::string trace = (dir / "trace.jsonl").string();
        // A million virtual seconds keep the run going far longer than the test needs, so the
        // signal finds it at work. Child starts the program itself, which makes pid() the runner's
        // id and not a shell's.
        kubra::test::Child run({KUBRA_HEADLESS_BIN, "--keys", (dir / "keys.txt").string(),
                                "--until", "1000000", "--trace", trace},
                               {});
        // True once a file ending in .part is in the directory, the temporary that holds the trace
        // while the run goes on.
        const auto writing = [&] {
            for (const auto& entry : fs::directory_iterator(dir.path())) {
                if (entry.path().extension() == ".part") {
                    return true;
                }
            }
            return false;
        };
        // A signal sent before the temporary exists would prove nothing about its removal. The
        // wait of one millisecond is also the pause between looks, and the loop gives up if the
        // run ends first.
        while (!writing() && !run.wait_for_end(kubra::test::milliseconds(1))) {
        }
        // The loop stops for either of two reasons, and this tells them apart. It also makes sure
        // the process is still there for kill() to reach.
        ASSERT_FALSE(run.wait_for_end(kubra::test::milliseconds(0))) << "the run ended by itself";
        kill(run.pid(), signal);
        // The limit of ten seconds turns a runner that ignores the signal into a failed test, not
        // one that hangs.
        const std::optional<int> status = run.wait_for_end(kubra::test::milliseconds(10000));
        ASSERT_TRUE(status.has_value());
        // The process must really die of the signal. One that cleaned up and then exited with a
        // status of its own would fail here.
        EXPECT_EQ(kubra::test::describe_status(*status),
                  "killed by signal " + std::to_string(signal));
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            left.push_back(entry.path().filename().string());
        }
        // Neither the temporary nor a finished trace.jsonl may remain. That also gives the next
        // signal a directory without a .part file, which the waiting loop above depends on.
        EXPECT_EQ(left, std::vector<std::string>{"keys.txt"});
    }
}

// A picture of 10000 by 10000 takes 300 MB, more than the run is let have: the run ends with
// one line and status 1, and its trace, open by then, goes with it.
TEST_F(Cli, OutOfMemorySaysSoAndLeavesNoTemporary) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's shadow memory takes more address space than the limit";
#endif
    // The shell's limit is in units of 1024 bytes, so the program has about 205 million bytes of
    // address space, while 10000 x 10000 pixels at 3 bytes each need 300 million.
    const Ran ran = run("--until 1 --size 10000x10000 --frames frames --trace trace.jsonl", "",
                        "ulimit -v 200000; ");
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.err, "kubra-headless: out of memory\n");
    // Searches below the scratch directory as well, since an unfinished picture could lie inside
    // frames.
    for (const auto& entry : fs::recursive_directory_iterator(dir_.path())) {
        EXPECT_NE(entry.path().extension(), ".part") << entry.path();
    }
    EXPECT_FALSE(fs::exists(path("trace.jsonl")));
}

TEST_F(Cli, EndingAndStoppingTellTheirStatus) {
    script(quit_at_once);
    Ran ran = run("--keys keys.txt --trace ended.jsonl");
    EXPECT_EQ(ran.status, 0);
    // Joined, the two streams are empty only if both are, so a run without faults must print
    // nothing at all.
    EXPECT_EQ(ran.out + ran.err, "");
    EXPECT_EQ(lines_of(file_text(path("ended.jsonl"))).back(),
              R"({"t":1.000000,"ev":"end","status":0})");

    // Without a key script nothing ends the game, so --until does. The last event is then "stop"
    // at exactly 2.5 s, where a game that ended by itself has "end" and its status.
    ran = run("--clock 0 --until 2.5 --trace stopped.jsonl");
    EXPECT_EQ(ran.status, 3);
    EXPECT_EQ(ran.out + ran.err, "");
    EXPECT_EQ(lines_of(file_text(path("stopped.jsonl"))).back(), R"({"t":2.500000,"ev":"stop"})");
}

TEST_F(Cli, FramesAndShotsArePictures) {
    // The title menu, then at 1 s the instructions; the run stops at 2 s.
    script("1 2 enter\n");
    const Ran ran =
        run("--keys keys.txt --until 2 --trace trace.jsonl --frames frames "
            "--shot 0.5:title.png --shot 1:instructions.png --shot 2:last.png");
    ASSERT_EQ(ran.status, 3) << ran.err;

    // The trace's present events tell how many pictures were shown, and the frames folder must
    // hold one file for each.
    std::vector<std::string> presents;
    for (const std::string& line : lines_of(file_text(path("trace.jsonl")))) {
        if (line.find(R"("ev":"present")") != std::string::npos) {
            presents.push_back(line);
        }
    }
    ASSERT_GE(presents.size(), 3u);
    std::size_t frames = 0;
    for (const auto& entry : fs::directory_iterator(path("frames"))) {
        (void)entry;
        ++frames;
    }
    EXPECT_EQ(frames, presents.size());
    ASSERT_TRUE(fs::exists(path("frames") / "000001.png"));

    // A shot holds the picture shown at its time; one after the end, the last picture.
    const auto pixels = [&](const fs::path& file) {
        return kubra::headless::test::read_png(file.string()).pixels;
    };
    char last_name[16];
    // Frames are numbered from 1 without gaps, so the number of presents is also the last file's
    // number: three presents would give 000003.png.
    std::snprintf(last_name, sizeof last_name, "%06zu.png", presents.size());
    const auto last_frame = pixels(path("frames") / last_name);
    // The keys at 1 s have already taken effect in the shot for 1 s, and nothing new is shown up
    // to 2 s, so both shots match the last frame.
    EXPECT_EQ(pixels(path("instructions.png")), last_frame);
    EXPECT_EQ(pixels(path("last.png")), last_frame);
    // Shows that the two matches above are not due to every picture being the same.
    EXPECT_NE(pixels(path("title.png")), last_frame);
}

// The instructions at 1000 x 700, which no mode fills: only integer's whole steps draw
// nothing but the game's sixteen colours, and each mode its own picture.
TEST_F(Cli, ScaleChoosesHowTheSizeIsFilled) {
    script("1 2 enter\n");
    std::vector<std::vector<std::uint8_t>> pictures;
    for (const std::string mode : {"sharp", "integer", "square"}) {
        SCOPED_TRACE(mode);
        const Ran ran = run("--keys keys.txt --until 2 --size 1000x700 --scale " + mode +
                            " --shot 2:" + mode + ".png");
        ASSERT_EQ(ran.status, 3) << ran.err;
        const auto png = kubra::headless::test::read_png(path(mode + ".png").string());
        ASSERT_EQ(png.width, 1000u);
        ASSERT_EQ(png.height, 700u);
        bool only_the_games = true;
        // A pixel is three bytes, red, green and blue, so i steps from one pixel to the next.
        for (std::size_t i = 0; i < png.pixels.size(); i += 3) {
            const auto is = [&](const kubra::platform::Rgb& c) {
                return png.pixels[i] == c.r && png.pixels[i + 1] == c.g && png.pixels[i + 2] == c.b;
            };
            // Once a pixel is outside the palette the flag stays false for the rest of the
            // picture.
            only_the_games = only_the_games && std::any_of(kubra::platform::palette.begin(),
                                                           kubra::platform::palette.end(), is);
        }
        // Works both ways: integer may draw no colour outside the palette, and the other two must
        // draw at least one.
        EXPECT_EQ(only_the_games, mode == "integer");
        // Compares with the pictures of the modes before it: none, then one, then two, which
        // covers all three pairs.
        for (const auto& other : pictures) {
            EXPECT_NE(png.pixels, other);
        }
        pictures.push_back(png.pixels);
    }
}

}  // namespace
