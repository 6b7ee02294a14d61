// gamepad_test.cpp -- a route through the game by a game controller's buttons and stick, and by
// a joystick's without a mapping, in the real window, shows the pictures the same route by keys
// gives
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "desktop_game.h"
#include "reference_run.h"
#include "support/names.h"
#include "window_route.h"

namespace kubra::test {
namespace {

using test::PrintTo;

// The keys the buttons stand for. The pointer goes down and up again, "Play game", the
// briefing's key (Space: Start) and one move down at the level's start; then Esc to the
// title menu, Esc to the quit screen, and Enter to end.
constexpr std::string_view keys =
    "1 down up enter\n"
    "2 space down\n"
    "12 esc\n"
    "13 esc\n"
    "14 enter\n";

// The commands of kubra-gamepad-game, written into its descriptor 3.
class Controller {
  public:
    Controller() {
        if (pipe2(fds_, O_CLOEXEC) != 0) {
            throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
        }
    }
    ~Controller() {
        close(fds_[0]);
        close(fds_[1]);
    }
    int game_end() const { return fds_[0]; }
    void send(const std::string& command) {
        const std::string line = command + "\n";
        ASSERT_EQ(write(fds_[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    }

  private:
    int fds_[2] = {-1, -1};
};

GameStart gamepad_game(const Controller& pad) {
    GameStart start;
    start.program = KUBRA_GAMEPAD_GAME_BIN;
    start.pass_fd = pad.game_end();
    return start;
}

void expect_picture(DesktopGame& game, const std::vector<platform::Page>& pictures,
                    const std::string& what) {
    const Seen seen = wait_for_picture(game, pictures);
    ASSERT_TRUE(seen.shown) << what << ": " << seen.report;
}

// A game controller, and a joystick SDL has no mapping for, which kubra-gamepad-game
// --joystick plugs in: its hat, first axes and buttons 0, 1 and 7 stand for the D-pad, the left
// stick, A, B and Start. The controller also goes out and in again while the game waits.
struct Pad {
    const char* name;
    std::vector<std::string> arguments;
    bool replugged;
};

const Pad pads[] = {
    {"controller", {}, true},
    {"joystick_without_a_mapping", {"--joystick"}, false},
};

class GamepadRoute : public testing::TestWithParam<Pad> {};

INSTANTIATE_TEST_SUITE_P(Pads, GamepadRoute, testing::ValuesIn(pads), case_name<Pad>);

TEST_P(GamepadRoute, ByButtonsAndStickShowsThePicturesOfTheSameKeys) {
    const ReferenceRun reference(keys, 20 * script::micros_per_second);
    Controller pad;
    GameStart start = gamepad_game(pad);
    start.arguments = GetParam().arguments;
    DesktopGame game(start);
    ASSERT_NO_FATAL_FAILURE(expect_picture(game, {reference.before_key(1)}, "the title menu"));
    pad.send("tap dpdown");
    ASSERT_NO_FATAL_FAILURE(expect_picture(game, {reference.before_key(2)}, "D-pad down"));
    pad.send("tap dpup");
    ASSERT_NO_FATAL_FAILURE(expect_picture(game, {reference.before_key(3)}, "D-pad up"));
    pad.send("tap a");
    ASSERT_NO_FATAL_FAILURE(expect_picture(game, {reference.before_key(4)}, "A: the briefing"));

    // Out and in again while the game waits: the game lets the controller go, and takes it up
    // once more.
    if (GetParam().replugged) {
        pad.send("unplug");
        pad.send("plug");
    }
    pad.send("tap start");
    // Down on the stick, well inside its range, and back at the game's next reading: before it
    // could repeat.
    pad.send("stick 0 20000");
    pad.send("stick 0 0");
    ASSERT_NO_FATAL_FAILURE(
        expect_picture(game, reference.after_key(5), "Start, then the stick down: level one"));

    pad.send("tap b");
    ASSERT_NO_FATAL_FAILURE(expect_picture(game, {reference.before_key(7)}, "B: the title menu"));
    pad.send("tap b");
    ASSERT_NO_FATAL_FAILURE(expect_picture(game, {reference.before_key(8)}, "B: the quit screen"));
    pad.send("tap a");
    const std::optional<int> status = game.wait_for_end(milliseconds(5000));
    ASSERT_TRUE(status.has_value()) << "A on the quit screen did not end the game";
    EXPECT_EQ(describe_status(*status), "exit status 0");
}

// A direction held on the D-pad repeats: held long enough from "Play game", the pointer
// goes all the way down to "Quit", as three presses of Down take it.
TEST(Gamepad, AHeldDirectionRepeats) {
    const ReferenceRun reference("1 down down down\n", 5 * script::micros_per_second);
    Controller pad;
    DesktopGame game(gamepad_game(pad));
    ASSERT_NO_FATAL_FAILURE(expect_picture(game, {reference.before_key(1)}, "the title menu"));
    pad.send("hold dpdown 900");
    ASSERT_NO_FATAL_FAILURE(expect_picture(game, {reference.after_key(3)}, "D-pad down held"));
}

}  // namespace
}  // namespace kubra::test
