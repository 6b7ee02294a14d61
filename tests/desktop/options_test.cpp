// options_test.cpp -- every whole game of tests/game/scripts replayed in the window with every
// comfort on (a volume, a settings file with keys of one's own, the mute) presents the pages
// of its stored trace
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "desktop_game.h"
#include "page_log.h"
#include "platform/script/key_script.h"
#include "platform/script/seconds.h"
#include "support/game_runs.h"
#include "support/names.h"
#include "support/scratch_dir.h"

namespace kubra::test {
namespace {

constexpr std::string_view settings =
    "volume = 20\n"
    "key W = up\nkey A = left\nkey S = down\nkey D = right\n"
    "key E = enter\nkey X = space\nkey Q = esc\n";

// The pages of `pages` up to `until`, as "TIME DIGEST".
std::vector<std::string> pages_until(const std::vector<std::string>& pages,
                                     platform::Micros until) {
    std::vector<std::string> kept;
    for (const std::string& page : pages) {
        if (script::parse_seconds(page.substr(0, page.find(" "))).value_or(0) <= until) {
            kept.push_back(page);
        }
    }
    return kept;
}

class WithEveryComfort : public testing::TestWithParam<std::string> {};

// The replay, with the script's clock and its keys, is cut at the run's end; it goes at x8
// (Right three times), which changes nothing of it, and is muted from its start.
TEST_P(WithEveryComfort, AWholeGamePresentsThePagesOfItsStoredTrace) {
    const GameRun run = game_run(GetParam());
    const platform::Micros until = seconds(run.until);
    const ScratchDir dir;
    std::filesystem::create_directories(dir / "kubra");
    std::ofstream(dir / "kubra/settings") << settings;
    const std::string script = (dir / "game.keys").string();
    std::ofstream(script) << script::clock_line(run.clock) << keys_of(run) << "end "
                          << script::format_seconds(until) << " cut\n";
    const std::string log = (dir / "pictures").string();

    GameStart start;
    start.program = KUBRA_PICTURE_LOG_BIN;
    start.arguments = {"--replay", script, "--volume", "30"};
    start.environment = {{"SDL_AUDIODRIVER", "dummy"},
                         {"XDG_CONFIG_HOME", dir.path().string()},
                         {"KUBRA_PICTURE_LOG", log}};
    {
        DesktopGame game(start);
        game.press({"F9", "Right", "Right", "Right"});
        const auto limit = milliseconds(10000 + until / 1000 / 4);
        const std::optional<int> status = game.wait_for_end(limit);
        ASSERT_TRUE(status.has_value()) << "the replay did not end";
        EXPECT_EQ(describe_status(*status), "exit status 0");
    }
    const std::string trace =
        std::string(KUBRA_SOURCE_DIR) + "/tests/game/expected/" + GetParam() + ".jsonl";
    EXPECT_EQ(pages_until(read_picture_log(log).pages, until), trace_pages(trace));
}

INSTANTIATE_TEST_SUITE_P(Scripts, WithEveryComfort, testing::ValuesIn(all_scripts()),
                         case_name<std::string>);

}  // namespace
}  // namespace kubra::test
