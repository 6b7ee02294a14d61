// gamepads_test.cpp -- when the controllers are read: one without a device file to wait on once
// a clock tick, at the tick's start; one with when the file says something; and the look for
// one plugged in at a wake the machine has anyway; and a joystick without a mapping as one
#include "platform/sdl/gamepads.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <vector>

#include "platform/pc_timer.h"

namespace kubra::sdl {
namespace {

using platform::Micros;
using platform::tick_of;
using platform::tick_start;

int readings = 0;

void count_reading(void*) {
    ++readings;
}

// One of SDL's virtual controllers, plugged in; each reading of the controllers reads it.
SDL_JoystickID plug_in() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Kubra test pad";
    desc.Update = count_reading;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    return index < 0 ? -1 : SDL_JoystickGetDeviceInstanceID(index);
}

TEST(Gamepads, OnePluggedInIsReadOnceAClockTickAtTheTicksStart) {
    Gamepads pads;
    ASSERT_GE(plug_in(), 0) << SDL_GetError();
    std::vector<int> keys;
    const Micros start = tick_start(1000);
    pads.update(start, keys);  // takes it up
    ASSERT_EQ(pads.next_update(), tick_start(1001));
    // The machine woken a thousand times a second, for a second of its clock.
    readings = 0;
    const Micros end = start + platform::micros_per_second;
    for (Micros t = start; t < end; t += 1000) {
        pads.update(t, keys);
        EXPECT_GT(pads.next_update(), t);
        EXPECT_EQ(pads.next_update(), tick_start(tick_of(t) + 1));
    }
    EXPECT_EQ(readings, tick_of(end - 1000) - tick_of(start));
}

// On X11 a controller with a device file is read when the file says something, not at the
// ticks; the tests' pipe stands for the file of SDL's virtual controller.
TEST(Gamepads, OneWithADeviceFileIsReadWhenItSaysSomething) {
    int device[2];
    ASSERT_EQ(pipe2(device, O_CLOEXEC | O_NONBLOCK), 0);
    Gamepads pads;
    pads.watch_devices();
    pads.set_virtual_device(device[0]);
    ASSERT_GE(plug_in(), 0) << SDL_GetError();
    std::vector<int> keys;
    const Micros start = tick_start(1000);
    pads.update(start, keys);  // takes it up
    std::vector<int> files;
    pads.devices(files);
    ASSERT_EQ(files, std::vector<int>{device[0]});

    // A second of wakes at every tick, the controller left alone: read only for the looks.
    readings = 0;
    Micros t = start;
    for (int tick = 1; tick <= 18; ++tick) {
        t = tick_start(1000 + tick);
        pads.update(t, keys);
    }
    EXPECT_EQ(readings, 1) << "the look half a second on";

    // It says something: read at the next wake, and its file is read out.
    const char changed = 1;
    ASSERT_EQ(write(device[1], &changed, 1), 1);
    pads.stir();
    files.clear();
    pads.devices(files);
    EXPECT_TRUE(files.empty()) << "no waiting on a file while its reading is due";
    readings = 0;
    t += 20'000;
    pads.update(t, keys);
    EXPECT_EQ(readings, 1);
    char left = 0;
    EXPECT_EQ(read(device[0], &left, 1), -1) << "the file was not read out";
    close(device[0]);
    close(device[1]);
}

// One of SDL's virtual joysticks of no known kind, which SDL has no controller mapping for,
// plays as a controller does: its buttons 0, 1 and 7, its hat and its first two axes.
TEST(Gamepads, AJoystickWithoutAMappingMovesAndChooses) {
    Gamepads pads;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 2;
    desc.nbuttons = 10;
    desc.nhats = 1;
    desc.name = "Kubra test joystick";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_EQ(SDL_IsGameController(index), SDL_FALSE);
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();

    std::vector<int> keys;
    Micros t = tick_start(1000);
    pads.update(t, keys);  // takes it up
    struct Step {
        const char* what;
        std::function<void(bool)> hold;
        int key;
    };
    const auto button = [joystick](int b) {
        return [joystick, b](bool down) {
            SDL_JoystickSetVirtualButton(joystick, b, down ? SDL_PRESSED : SDL_RELEASED);
        };
    };
    const Step steps[] = {
        {"button 0", button(0), 13},
        {"button 1", button(1), 27},
        {"button 7", button(7), ' '},
        {"button 2", button(2), platform::no_key},
        {"hat down",
         [joystick](bool down) {
             SDL_JoystickSetVirtualHat(joystick, 0, down ? SDL_HAT_DOWN : SDL_HAT_CENTERED);
         },
         platform::extended_key + 80},
        {"stick left",
         [joystick](bool down) {
             SDL_JoystickSetVirtualAxis(joystick, 0, static_cast<Sint16>(down ? -20000 : 0));
         },
         platform::extended_key + 75},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        keys.clear();
        step.hold(true);
        t = tick_start(tick_of(t) + 1);
        pads.update(t, keys);
        EXPECT_EQ(keys,
                  step.key == platform::no_key ? std::vector<int>{} : std::vector<int>{step.key});
        keys.clear();
        step.hold(false);
        t = tick_start(tick_of(t) + 1);
        pads.update(t, keys);
        EXPECT_TRUE(keys.empty());
    }
}

// A menu waits a second at a time from its wake; the game in play waits for each clock tick.
struct Wakes {
    const char* scene;
    std::function<Micros(Micros wake)> next;
};

void PrintTo(const Wakes& wakes, std::ostream* out) {
    *out << wakes.scene;
}

class GamepadsWithoutOne : public testing::TestWithParam<Wakes> {};

TEST_P(GamepadsWithoutOne, LookForOneAtAWakeTheMachineHasAnyway) {
    Gamepads pads;
    std::vector<int> keys;
    Micros t = 0;
    int own_wakes = 0;
    SDL_JoystickID plugged = -1;
    Micros plugged_at = 0;
    Micros taken_up_at = -1;
    for (int i = 0; i < 2000 && t < 60 * platform::micros_per_second; ++i) {
        pads.update(t, keys);
        if (plugged >= 0 && taken_up_at < 0 && SDL_GameControllerFromInstanceID(plugged)) {
            taken_up_at = t;
            break;
        }
        if (plugged < 0 && t >= 30 * platform::micros_per_second) {
            plugged = plug_in();
            ASSERT_GE(plugged, 0) << SDL_GetError();
            plugged_at = t;
        }
        const Micros wake = GetParam().next(t);
        if (pads.next_update() < wake) {
            ++own_wakes;
            t = pads.next_update();
        } else {
            t = wake;
        }
    }
    EXPECT_EQ(own_wakes, 0);
    ASSERT_GE(taken_up_at, 0) << "the controller plugged in was never taken up";
    EXPECT_LE(taken_up_at - plugged_at, 1'500'000);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, GamepadsWithoutOne,
    testing::Values(Wakes{"menu",
                          [](Micros woke) { return woke + 120 + platform::micros_per_second; }},
                    Wakes{"play", [](Micros woke) { return tick_start(tick_of(woke) + 1) + 60; }}),
    [](const testing::TestParamInfo<Wakes>& p) { return std::string(p.param.scene); });

}  // namespace
}  // namespace kubra::sdl
