// expected_trace_test.cpp -- every key script's whole game against its stored trace
//
// tests/game/expected/NAME.jsonl holds the trace kubra-headless --trace writes for
// tests/game/scripts/NAME.keys. A change to what the game shows, prints or sounds shows up
// here as the first event that differs; when the change is meant, run the tests with
// KUBRA_REFRESH_EXPECTED=1 to write the traces again, and review them in the diff.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenario.h"
#include "support/files.h"
#include "support/scratch_dir.h"

namespace kubra::test {
namespace {

const std::filesystem::path expected_dir =
    std::filesystem::path(KUBRA_SOURCE_DIR) / "tests" / "game" / "expected";

bool refreshing() {
    const char* refresh = std::getenv("KUBRA_REFRESH_EXPECTED");
    return refresh != nullptr && std::string(refresh) == "1";
}

// Empty when the traces are equal; otherwise the first line that differs, on both sides.
std::string first_difference(const std::string& actual, const std::string& expected) {
    const std::vector<std::string> got = lines_of(actual);
    const std::vector<std::string> want = lines_of(expected);
    for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
        const std::string none = "(the trace ends)";
        const std::string& g = i < got.size() ? got[i] : none;
        const std::string& w = i < want.size() ? want[i] : none;
        if (g != w) {
            return "event " + std::to_string(i + 1) + " differs:\n  expected: " + w +
                   "\n  actual:   " + g + "\n";
        }
    }
    return actual == expected ? "" : "the traces differ in their line ends\n";
}

class ExpectedTrace : public testing::TestWithParam<std::string> {};

TEST_P(ExpectedTrace, IsTheStoredOne) {
    const GameRun run = game_run(GetParam());
    const ScratchDir scratch;
    const std::string trace_path = (scratch / "trace.jsonl").string();
    const headless::RunResult result = play(run, trace_path);
    ASSERT_NE(result.outcome, headless::Outcome::output_failed) << result.error;
    const std::string actual = file_text(trace_path);

    const std::filesystem::path expected_path = expected_dir / (run.script + ".jsonl");
    if (refreshing()) {
        std::ofstream(expected_path, std::ios::binary) << actual;
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(expected_path))
        << expected_path.string() << " is missing; KUBRA_REFRESH_EXPECTED=1 writes it";
    const std::string difference = first_difference(actual, file_text(expected_path.string()));
    if (!difference.empty()) {
        ADD_FAILURE() << difference << "in " << expected_path.string() << "\n"
                      << replay(run) << "  diff " << expected_path.string() << " trace.jsonl\n"
                      << "or, if the change is meant, run the tests with KUBRA_REFRESH_EXPECTED=1";
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ExpectedTrace, testing::ValuesIn(all_scripts()),
                         case_name<std::string>);

// A trace whose script has gone would go on being kept, and checked by nothing.
TEST(ExpectedTraces, EachBelongsToAKeyScript) {
    const std::vector<std::string> scripts = all_scripts();
    for (const auto& entry : std::filesystem::directory_iterator(expected_dir)) {
        const std::string name = entry.path().stem().string();
        EXPECT_TRUE(entry.path().extension() == ".jsonl" &&
                    std::find(scripts.begin(), scripts.end(), name) != scripts.end())
            << entry.path().string() << " belongs to no key script in tests/game/scripts";
    }
}

}  // namespace
}  // namespace kubra::test
