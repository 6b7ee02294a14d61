// programs_under_wine_test.cpp -- kubra-headless.exe's files under Wine: what Windows' C
// library does otherwise than POSIX's
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/files.h"
#include "support/scratch_dir.h"
#include "wine.h"

namespace kubra::test {
namespace {

namespace fs = std::filesystem;

const Environment no_display{{"DISPLAY", ""}};
constexpr milliseconds limit{30000};

// The path as Windows writes it: Wine's drive Z: is the root, and backslashes separate.
std::string windows_path(const fs::path& path) {
    std::string name = "Z:" + path.string();
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

// Windows' rename keeps a name it finds, and a name that holds a file replaces it here, as on
// POSIX; in either way of writing a path the temporary stands beside the file and goes.
TEST(WineProgram, KubraHeadlessReplacesAnOutputWholeAndLeavesNothingBeside) {
    const ScratchDir dir;
    const fs::path trace = dir / "trace.jsonl";
    const fs::path native_trace = dir / "native.jsonl";
    const Finished native = run_to_end(
        {KUBRA_HEADLESS_BIN, "--until", "1", "--trace", native_trace.string()}, {}, limit);
    ASSERT_EQ(describe_status(native.wait_status), "exit status 3");
    for (const std::string& name : {trace.string(), windows_path(trace)}) {
        SCOPED_TRACE(name);
        std::ofstream(trace) << "the trace before\n";
        const Finished run =
            run_to_end(headless_under_wine({"--until", "1", "--trace", name}), no_display, limit);
        EXPECT_EQ(describe_status(run.wait_status), "exit status 3");
        EXPECT_EQ(file_text(trace), file_text(native_trace));
        EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"native.jsonl", "trace.jsonl"}));
    }
}

// A key script is read as it is: in text mode a Ctrl+Z would end it there, and the line after
// would never be refused.
TEST(WineProgram, KubraHeadlessReadsAKeyScriptPastACtrlZ) {
    const ScratchDir dir;
    const fs::path keys = dir / "keys";
    std::ofstream(keys, std::ios::binary) << "1 enter\r\n\x1a\r\n";
    const Finished from_file = run_to_end(
        headless_under_wine({"--until", "2", "--keys", keys.string()}), no_display, limit);
    EXPECT_EQ(describe_status(from_file.wait_status), "exit status 2");
    const std::vector<std::string> command = headless_under_wine();
    std::string shell_command;
    for (const std::string& word : command) {
        shell_command += "'" + word + "' ";
    }
    const Finished from_input =
        run_to_end({"sh", "-c", shell_command + "--until 2 --keys - < '" + keys.string() + "'"},
                   no_display, limit);
    EXPECT_EQ(describe_status(from_input.wait_status), "exit status 2");
}

}  // namespace
}  // namespace kubra::test
