// gamepad_keys_test.cpp -- a controller's buttons and stick as PC keys, and a held direction's
// repeats
#include "platform/sdl/gamepad_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace kubra::sdl {
namespace {

using platform::extended_key;
using platform::Micros;
using platform::no_key;

// Checks how a controller becomes PC keys. Buttons map straight to keys, while a joystick without
// a mapping first has its button numbers and hat matched to controller buttons. The stick is
// reduced to one direction, and DirectionRepeat turns a held direction into a key at once and then
// timed repeats. It has no clock of its own: the caller passes the time in microseconds to hold()
// and repeat(), so the tests choose every moment exactly.
constexpr int up = extended_key + 72;
constexpr int down = extended_key + 80;
constexpr int left = extended_key + 75;
constexpr int right = extended_key + 77;

TEST(GamepadKeys, ButtonsGiveTheKeysTheGameKnows) {
    struct Case {
        SDL_GameControllerButton button;
        int key;
    };
    // A button the game has no use for must give no_key, so that pressing it enters nothing.
    const std::vector<Case> cases{
        {SDL_CONTROLLER_BUTTON_A, 13},
        {SDL_CONTROLLER_BUTTON_B, 27},
        {SDL_CONTROLLER_BUTTON_START, ' '},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, right},
        {SDL_CONTROLLER_BUTTON_X, no_key},
        {SDL_CONTROLLER_BUTTON_Y, no_key},
        {SDL_CONTROLLER_BUTTON_BACK, no_key},
        {SDL_CONTROLLER_BUTTON_GUIDE, no_key},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, no_key},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pc_key_for_button(c.button), c.key)
            << SDL_GameControllerGetStringForButton(c.button);
    }
}

// A joystick without a mapping: buttons 0 and 1 are A and B; Start is button 7 where there
// is one, else the last of three or more.
TEST(GamepadKeys, AJoysticksButtonsStandForAButtonBAndStart) {
    struct Case {
        int buttons;
        int a;
        int b;
        int start;
    };
    // Buttons count from 0, so -1 means the joystick has none to stand for it. With 7 buttons the
    // last is 6 and becomes Start; with 8 or 16 it is 7. With two, the last is already B, so Start
    // gets none.
    const Case cases[] = {
        {0, -1, -1, -1}, {1, 0, -1, -1}, {2, 0, 1, -1}, {3, 0, 1, 2},
        {4, 0, 1, 3},    {7, 0, 1, 6},   {8, 0, 1, 7},  {16, 0, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buttons << " buttons");
        EXPECT_EQ(joystick_button(SDL_CONTROLLER_BUTTON_A, c.buttons), c.a);
        EXPECT_EQ(joystick_button(SDL_CONTROLLER_BUTTON_B, c.buttons), c.b);
        EXPECT_EQ(joystick_button(SDL_CONTROLLER_BUTTON_START, c.buttons), c.start);
        EXPECT_EQ(joystick_button(SDL_CONTROLLER_BUTTON_X, c.buttons), -1);
        // The D-pad never comes from a numbered button; the hat gives it.
        EXPECT_EQ(joystick_button(SDL_CONTROLLER_BUTTON_DPAD_UP, c.buttons), -1);
    }
}

TEST(GamepadKeys, AHatHoldsTheDPadButtonsOfItsDirections) {
    struct Case {
        Uint8 hat;
        bool up, down, left, right;
    };
    // SDL's hat value has one bit for each direction, so a diagonal such as SDL_HAT_LEFTUP holds
    // two D-pad buttons at once.
    const Case cases[] = {
        {SDL_HAT_CENTERED, false, false, false, false}, {SDL_HAT_UP, true, false, false, false},
        {SDL_HAT_DOWN, false, true, false, false},      {SDL_HAT_LEFT, false, false, true, false},
        {SDL_HAT_RIGHT, false, false, false, true},     {SDL_HAT_LEFTUP, true, false, true, false},
        {SDL_HAT_RIGHTDOWN, false, true, false, true},
    };
    for (const Case& c : cases) {
        // The cast makes the hat print as a number; a Uint8 would be streamed as a character.
        SCOPED_TRACE(testing::Message() << "hat " << int{c.hat});
        EXPECT_EQ(hat_holds(c.hat, SDL_CONTROLLER_BUTTON_DPAD_UP), c.up);
        EXPECT_EQ(hat_holds(c.hat, SDL_CONTROLLER_BUTTON_DPAD_DOWN), c.down);
        EXPECT_EQ(hat_holds(c.hat, SDL_CONTROLLER_BUTTON_DPAD_LEFT), c.left);
        EXPECT_EQ(hat_holds(c.hat, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), c.right);
        EXPECT_FALSE(hat_holds(c.hat, SDL_CONTROLLER_BUTTON_A));
    }
}

TEST(GamepadKeys, TheStickPointsBeyondItsDeadZoneAlongTheAxisPushedFurther) {
    struct Case {
        int x;
        int y;
        Direction direction;
    };
    // A push of exactly the dead zone still counts as rest, and one more is a direction. Y grows
    // downwards, so a positive y is down. When both axes are pushed the larger size wins whatever
    // its sign: -12000, 30000 gives down.
    const int edge = stick_dead_zone;
    const std::vector<Case> cases{
        {0, 0, Direction::none},
        {edge, -edge, Direction::none},
        {-edge, edge, Direction::none},
        {edge + 1, 0, Direction::right},
        {-edge - 1, 0, Direction::left},
        {0, edge + 1, Direction::down},
        {0, -32768, Direction::up},
        {32767, -20000, Direction::right},
        {-12000, 30000, Direction::down},
        {-20000, -20000, Direction::up},  // a tie goes to the rows
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stick_direction(c.x, c.y), c.direction) << c.x << ", " << c.y;
    }
}

// The keys a held direction gives over time, as the machine asks for them every `step`.
std::vector<std::pair<Micros, int>> keys_over(DirectionRepeat& repeat, Micros from, Micros to,
                                              Micros step) {
    std::vector<std::pair<Micros, int>> keys;
    // The time `to` itself is not asked for. Each call may use up a repeat, so the caller's
    // DirectionRepeat is moved on by this.
    for (Micros now = from; now < to; now += step) {
        if (const int key = repeat.repeat(now); key != no_key) {
            keys.emplace_back(now, key);
        }
    }
    return keys;
}

TEST(GamepadKeys, AHeldDirectionGivesOneKeyAtOnceThenRepeatsAfterTheDelay) {
    DirectionRepeat repeat;
    EXPECT_EQ(repeat.hold(Direction::down, 1000), down);
    // Holding on must not start the delay again: the next repeat stays counted from 1000, not from
    // 2000.
    EXPECT_EQ(repeat.hold(Direction::down, 2000), no_key) << "the same direction again";
    EXPECT_EQ(repeat.next_repeat(), 1000 + repeat_delay);
    // Stopping before the third interval ends leaves three repeats. The times match exactly only
    // while the delay and the interval are whole multiples of the 1000 step; otherwise each key
    // would show up at the first step after it was due.
    const auto keys = keys_over(repeat, 1000, 1000 + repeat_delay + 3 * repeat_interval, 1000);
    const std::vector<std::pair<Micros, int>> expected{
        {1000 + repeat_delay, down},
        {1000 + repeat_delay + repeat_interval, down},
        {1000 + repeat_delay + 2 * repeat_interval, down},
    };
    EXPECT_EQ(keys, expected);

    // Letting go stops it; another direction starts afresh with its own key.
    EXPECT_EQ(repeat.hold(Direction::none, 800'000), no_key);
    EXPECT_EQ(repeat.repeat(10'000'000), no_key);
    EXPECT_EQ(repeat.hold(Direction::left, 10'000'000), left);
    // The new direction waits the full delay again, to the microsecond, whatever the one before it
    // had reached.
    EXPECT_EQ(repeat.repeat(10'000'000 + repeat_delay - 1), no_key);
    EXPECT_EQ(repeat.repeat(10'000'000 + repeat_delay), left);
    EXPECT_EQ(repeat.hold(Direction::up, 10'000'000 + repeat_delay + 1), up);
    // This is when left's second repeat would have come; up has its own delay still to run, so
    // nothing is given.
    EXPECT_EQ(repeat.repeat(10'000'000 + repeat_delay + repeat_interval), no_key);
}

TEST(GamepadKeys, AMachineHeldUpGetsOneRepeatForTheTimeMissedNotABurst) {
    DirectionRepeat repeat;
    repeat.hold(Direction::right, 0);
    // By this time eleven repeats have fallen due, the first at repeat_delay and ten more after
    // it.
    const Micros late = repeat_delay + 10 * repeat_interval;
    EXPECT_EQ(repeat.repeat(late), right);
    EXPECT_EQ(repeat.repeat(late), no_key);
    // The next one is a whole interval after the late call, so the ten others are dropped and not
    // made up later.
    EXPECT_EQ(repeat.next_repeat(), late + repeat_interval);
}

}  // namespace
}  // namespace kubra::sdl
