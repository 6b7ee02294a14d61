// verify_test.cpp -- kubra-headless --verify over a recording made in the window and its faults:
// a damaged check, a missing end, another end, a later version, a foreign line
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/scratch_dir.h"

namespace {

using kubra::test::file_text;

// Made by playing in the window: a death in level one, then Give Up.
const std::string recording_path = std::string(KUBRA_SOURCE_DIR) + "/tests/recordings/give-up.keys";

// Replaces the first occurrence only. When the text sought is absent, the test is marked as failed
// with that text and the input comes back unchanged, so an edit that no longer fits the recording
// shows up here and not just as an odd verdict later.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The line of the recording that starts so, with its end.
std::string line_starting(const std::string& text, const std::string& start) {
    // The newline in front makes the match begin at a line's start; adding 1 steps over it. The
    // line sought must therefore exist and cannot be the first of the text.
    const auto at = text.find("\n" + start) + 1;
    // The length takes in the closing newline, so replacing the result with nothing removes the
    // whole line and leaves no blank one.
    return text.substr(at, text.find('\n', at) + 1 - at);
}

// One case of the table below: edit turns the recording as made into the text to verify, and the
// other fields say how the program must answer.
struct Fault {
    const char* name;
    std::function<std::string(const std::string&)> edit;
    int status;
    const char* said;   // the start of what it says on standard output
    // Compared with the end of the output, so whatever precedes the message is left open.
    const char* error;  // on standard error
};

struct Ran {
    // Stays -1 for a program that did not exit by itself, for instance one killed by a signal.
    int status = -1;
    std::string out;
    std::string err;
};

// Saves the text as a recording, runs the program on it through the shell and collects its exit
// status and both outputs. The argument more is pasted in as it is, so callers quote the paths in
// it themselves.
Ran verify(const kubra::test::ScratchDir& dir, const std::string& text,
           const std::string& more = "") {
    const std::string path = (dir / "recording.keys").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program opens it.
    std::ofstream(path) << text;
    const std::string command = "'" + std::string(KUBRA_HEADLESS_BIN) + "' --verify '" + path +
                                "' " + more + " >'" + (dir / "out").string() + "' 2>'" +
                                (dir / "err").string() + "'";
    // On POSIX, system() returns a wait status, not the exit code, so the code has to be taken out
    // with WEXITSTATUS.
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, file_text((dir / "out").string()),
            file_text((dir / "err").string())};
}

TEST(Verify, SaysInOneLineWhetherTheRecordingHolds) {
    const std::string recording = file_text(recording_path);
    const std::string first_check = line_starting(recording, "check ");
    const Fault faults[] = {
        {"as made", [](const std::string& text) { return text; }, 0,
         "verified: made by kubra 1.0.0 (desktop); ended at 6.558 s (Give Up)\n", ""},
        {"a damaged check",
         [&](const std::string& text) {
             std::string damaged = first_check;
             // The last character is the newline, so this changes the one before it. A '0' becomes
             // '1' and anything else becomes '0', so the line is sure to differ.
             damaged[damaged.size() - 2] = damaged[damaged.size() - 2] == '0' ? '1' : '0';
             return replaced(text, first_check, damaged);
         },
         4, "diverged at 1.068 s: the picture differs from the recording's (check line 8)\n", ""},
        {"a missing end",
         [&](const std::string& text) { return replaced(text, line_starting(text, "end "), ""); },
         5, "not verified: the recording has no end line; its checks hold to 6.558 s\n", ""},
        {"another end",
         [&](const std::string& text) { return replaced(text, " give-up\n", " quit\n"); }, 4,
         "diverged at 6.558 s: the game ended (Give Up), where the recording's run ends at "
         "6.558 s (Quit)\n",
         ""},
        {"a level it did not win",
         [&](const std::string& text) {
             // The added words claim that level one was won at 5 s, which the replay does not bear
             // out; the end itself still agrees.
             return replaced(text, " give-up\n", " give-up level-1 5\n");
         },
         4,
         "diverged at 6.558 s: the levels won differ: no level won, where the recording's "
         "are level one won at 5.000 s\n",
         ""},
        {"a later version",
         [&](const std::string& text) { return replaced(text, "kubra 1.0.0", "kubra 1.1.0"); }, 0,
         "verified: made by kubra 1.1.0 (desktop)",
         "kubra-headless: warning: the recording was made by kubra 1.1.0, and is replayed by "
         "kubra 1.0.0: a difference may come from that\n"},
        {"a foreign line",
         [&](const std::string& text) {
             return replaced(text, "check ", "snapshot 1.0 4f2a\ncheck ");
         },
         2, "", "line 8: bad time \"snapshot\"\n"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        // Made anew for each case, because verify() uses the same three file names every time.
        const kubra::test::ScratchDir dir;
        const Ran ran = verify(dir, fault.edit(recording));
        EXPECT_EQ(ran.status, fault.status) << ran.out << ran.err;
        EXPECT_TRUE(ran.out.starts_with(fault.said)) << ran.out;
        EXPECT_TRUE(ran.err.ends_with(fault.error)) << ran.err;
    }
}

// The trace of the replay is written as with --keys, to the recording's end.
TEST(Verify, WritesTheTraceToo) {
    const kubra::test::ScratchDir dir;
    const Ran ran =
        verify(dir, file_text(recording_path), "--trace '" + (dir / "trace.jsonl").string() + "'");
    EXPECT_EQ(ran.status, 0) << ran.out << ran.err;
    const std::string trace = file_text((dir / "trace.jsonl").string());
    // The trace gives the end in microseconds, 6.558327 s, where the verdict rounds it to 6.558 s.
    EXPECT_TRUE(trace.ends_with("{\"t\":6.558327,\"ev\":\"end\",\"status\":0}\n")) << trace;
}

// The run stops at the recording's end, and plays one script: a bad command line, its message
// followed by the synopsis.
TEST(Verify, TakesNoUntilNorKeys) {
    const kubra::test::ScratchDir dir;
    const std::string recording = file_text(recording_path);
    Ran ran = verify(dir, recording, "--until 3");
    EXPECT_EQ(ran.status, 2);
    EXPECT_TRUE(ran.err.starts_with(
        "kubra-headless: --verify stops at the recording's end, so it takes no --until\nusage: "))
        << ran.err;
    // The recording itself serves as the key script, so the clash of the two options is the only
    // thing to complain of. The status is 2, as for a recording that cannot be parsed.
    ran = verify(dir, recording, "--keys '" + recording_path + "'");
    EXPECT_EQ(ran.status, 2);
    EXPECT_TRUE(
        ran.err.starts_with("kubra-headless: --keys and --verify cannot go together\nusage: "))
        << ran.err;
}

}  // namespace
