// command_line_test.cpp -- kubra-soak refuses what it cannot play, with status 2 and one line
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/files.h"
#include "support/scratch_dir.h"

namespace kubra::test {
namespace {

// Each of these was once taken: -1 as 2^64 - 1 seeds, nan hours as none, 0 minutes as runs
// that end at once, and so a soak that never ends or checks nothing.
TEST(SoakCommandLine, RefusesWhatItCannotPlay) {
    // The expected text is the program's entire output. 18446744073709551616 is 2^64, one more
    // than 64 bits hold. Hours may be 0 but minutes may not, and 1e300 and 1e-9 are refused
    // although they are finite and not negative. In the last case the argument holds a real escape
    // byte, which the message must show as the four characters \x1b.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--seeds", "-1"}, "kubra-soak: --seeds wants a whole number, not \"-1\"\n"},
        {{"--first", "18446744073709551616"},
         "kubra-soak: --first wants a whole number, not \"18446744073709551616\"\n"},
        {{"--seeds", "+5"}, "kubra-soak: --seeds wants a whole number, not \"+5\"\n"},
        {{"--seeds", "5x"}, "kubra-soak: --seeds wants a whole number, not \"5x\"\n"},
        {{"--hours", "nan"}, "kubra-soak: --hours wants a time, 0 or more, not \"nan\"\n"},
        {{"--hours", "-1"}, "kubra-soak: --hours wants a time, 0 or more, not \"-1\"\n"},
        {{"--hours", "1e300"}, "kubra-soak: --hours wants a time, 0 or more, not \"1e300\"\n"},
        {{"--hours", "1", "--minutes", "0"},
         "kubra-soak: --minutes wants a time above 0, not \"0\"\n"},
        {{"--minutes", "1e-9"}, "kubra-soak: --minutes wants a time above 0, not \"1e-9\"\n"},
        {{"--minutes", "inf"}, "kubra-soak: --minutes wants a time above 0, not \"inf\"\n"},
        {{"--minutes", ""}, "kubra-soak: --minutes wants a time above 0, not \"\"\n"},
        {{"--seeds", "1", "--out"}, "kubra-soak: \"--out\" needs a value\n"},
        {{"--fast", "1"}, "kubra-soak: unknown argument \"--fast\"\n"},
        {{"--\x1b[2J", "1"}, "kubra-soak: unknown argument \"--\\x1b[2J\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        // Declared before the child, so it is destroyed after it: a soak still running is killed
        // before its directory object goes.
        const ScratchDir dir;
        const std::string said = (dir / "said.txt").string();
        std::vector<std::string> command{KUBRA_SOAK_BIN};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        // stdout and stderr share one file, so an extra line on either breaks the comparison
        // below.
        Child soak(command, {}, -1, said);
        const std::optional<int> status = soak.wait_for_end(milliseconds(30000));
        // Comparing words instead of numbers lets a failure tell a crash, another exit status and
        // a hang apart.
        EXPECT_EQ(status ? describe_status(*status) : "still running", "exit status 2");
        EXPECT_EQ(file_text(said), c.message);
    }
}

}  // namespace
}  // namespace kubra::test
