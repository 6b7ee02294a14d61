// temporaries_test.cpp -- a program that ends early, by a signal or std::exit, leaves no
// temporary behind and ends as it would have
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/output/output_file.h"
#include "platform/output/temporaries.h"
#include "support/scratch_dir.h"

namespace kubra::output {
namespace {

bool empty(const kubra::test::ScratchDir& dir) {
    return std::filesystem::is_empty(dir.path());
}

// The file is open under its temporary name when the program is ended; the death test runs
// in a child, as a program's main would.
[[noreturn]] void open_and_end(const std::string& path, int signal) {
    remove_temporaries_at_end();
    OutputFile trace(path);
    trace.write("a line\n");
    OutputFile shot(path + ".png");
    std::raise(signal);
    std::abort();
}

TEST(Temporaries, AnEndingSignalRemovesThemAndEndsTheProgramByItself) {
    for (const int signal : ending_signals) {
        SCOPED_TRACE(signal);
        const kubra::test::ScratchDir dir;
        const std::string path = (dir / "trace.jsonl").string();
        EXPECT_EXIT(open_and_end(path, signal), testing::KilledBySignal(signal), "");
        EXPECT_TRUE(empty(dir));
    }
}

TEST(Temporaries, StdExitRemovesThem) {
    const kubra::test::ScratchDir dir;
    const std::string path = (dir / "recording").string();
    EXPECT_EXIT(
        {
            remove_temporaries_at_end();
            OutputFile recording(path);
            recording.write("# a header\n");
            recording.flush();
            std::exit(1);
        },
        testing::ExitedWithCode(1), "");
    EXPECT_TRUE(empty(dir));
}

// A signal the program was started with ignored (nohup) stays ignored.
TEST(Temporaries, AnIgnoredSignalStaysIgnored) {
    const kubra::test::ScratchDir dir;
    const std::string path = (dir / "trace.jsonl").string();
    EXPECT_EXIT(
        {
            std::signal(SIGHUP, SIG_IGN);
            remove_temporaries_at_end();
            OutputFile trace(path);
            std::raise(SIGHUP);
            trace.commit();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace kubra::output
