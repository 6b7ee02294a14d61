// headless_under_wine_test.cpp -- kubra-headless.exe under Wine writes what the native
// kubra-headless writes, byte for byte, for every whole game of tests/game/scripts
//
// The trace, every picture presented (--frames) and a picture at a window's size (--shot with
// --size): the files a Windows C library would change (line ends in text mode, a rename that
// refuses a name already there) and the arithmetic of the game and of the scaling.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/files.h"
#include "support/game_runs.h"
#include "support/names.h"
#include "support/scratch_dir.h"
#include "wine.h"

namespace kubra::test {
namespace {

namespace fs = std::filesystem;

// Every file the run wrote into the folder, by its name under it, in order.
std::vector<std::string> files_under(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            names.push_back(fs::relative(entry.path(), folder).string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The run's options, with its outputs in the folder; the script given as a file.
std::vector<std::string> run_arguments(const GameRun& run, const fs::path& folder) {
    fs::create_directories(folder / "out");
    const std::string keys = (folder / "keys").string();
    std::ofstream(keys, std::ios::binary) << keys_of(run);
    const std::string shot_time = number(std::min(run.until, 3.0));
    return {"--clock",  number(run.clock),
            "--until",  number(run.until),
            "--keys",   keys,
            "--trace",  (folder / "out" / "trace.jsonl").string(),
            "--frames", (folder / "out" / "frames").string(),
            "--shot",   shot_time + ":" + (folder / "out" / "shot.png").string(),
            "--size",   "640x480"};
}

class HeadlessUnderWine : public testing::TestWithParam<std::string> {};

TEST_P(HeadlessUnderWine, WritesTheNativeTraceAndPictures) {
    const GameRun run = game_run(GetParam());
    const ScratchDir native("native");
    const ScratchDir windows("windows");
    const std::vector<std::string> native_command = [&] {
        std::vector<std::string> command{KUBRA_HEADLESS_BIN};
        const std::vector<std::string> arguments = run_arguments(run, native.path());
        command.insert(command.end(), arguments.begin(), arguments.end());
        return command;
    }();
    const Finished native_run = run_to_end(native_command, {}, milliseconds(60000));
    const Finished windows_run = run_to_end(headless_under_wine(run_arguments(run, windows.path())),
                                            {}, milliseconds(240000));
    ASSERT_FALSE(windows_run.timed_out);
    EXPECT_EQ(describe_status(windows_run.wait_status), describe_status(native_run.wait_status));

    const std::vector<std::string> files = files_under(native.path() / "out");
    ASSERT_GT(files.size(), 2u) << "the native run wrote no pictures";
    ASSERT_EQ(files_under(windows.path() / "out"), files);
    int differing = 0;
    for (const std::string& file : files) {
        const bool same =
            file_text(native.path() / "out" / file) == file_text(windows.path() / "out" / file);
        EXPECT_TRUE(same || ++differing > 3) << file << " differs\n" << replay(run);
    }
    EXPECT_EQ(differing, 0) << "files differ of " << files.size();
}

INSTANTIATE_TEST_SUITE_P(Scripts, HeadlessUnderWine, testing::ValuesIn(all_scripts()),
                         case_name<std::string>);

}  // namespace
}  // namespace kubra::test
