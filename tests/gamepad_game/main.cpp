// main.cpp -- the desktop game with a virtual game controller that the test works from outside
//
// `kubra-gamepad-game` is `kubra` with one of SDL's virtual controllers plugged in at start.
// It reads commands from descriptor 3, one a line, and works the controller from a thread
// of its own while the game runs as it always does:
//   tap BUTTON        press the button and let it go 30 ms later (a, b, start, dpdown, ...)
//   hold BUTTON MS    press the button and let it go MS milliseconds later
//   stick X Y         the left stick's axes (-32768 to 32767)
//   unplug, plug      the controller goes, or comes (back)
// With --joystick it plugs in a joystick of no known kind instead, which SDL has no mapping
// for: ten buttons, two axes and a hat. Then a is button 0, b button 1, start button 7, the
// D-pad's buttons the hat, and the stick its two axes; unplug and plug are not for it.
// Each command waits on the game, however slowly a loaded machine runs it: a press, a release
// and the stick are held until the game has read them, a hold's time counts from the game's
// first reading of it, and unplug and plug return once the game has let the controller go or
// taken it up. So a command that follows never overtakes the game. After each change the
// controller says so on a pipe, which the game waits on as on a real controller's device file.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

#include "platform/sdl/sdl_machine.h"
#include "platform/sdl/video_start.h"
#include "services/services.h"
#include "shell/run_game.h"
#include "state/game_state.h"

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "kubra-gamepad-game: %s: %s\n", what.c_str(), SDL_GetError());
    std::_Exit(1);
}

using Clock = std::chrono::steady_clock;

// However long the game may take to do what a command waits for.
constexpr std::chrono::seconds game_limit{10};

// The game's readings of the controller: SDL calls the virtual controller's Update whenever
// the game reads its controllers, before it takes their state.
std::atomic<unsigned long> readings{0};

void count_reading(void*) {
    ++readings;
}

// The pipe that stands for the controller's device file: the game reads it, this end says.
int device[2] = {-1, -1};

void say_changed() {
    const char changed = 1;
    if (write(device[1], &changed, 1) != 1) {
        std::fprintf(stderr, "kubra-gamepad-game: cannot write to the controller's pipe\n");
    }
}

// Waits until `done` holds, or complains after the limit: the test then fails on the picture.
template <class Done>
void wait_on_game(Done done, const char* what) {
    const Clock::time_point deadline = Clock::now() + game_limit;
    while (!done()) {
        if (Clock::now() >= deadline) {
            std::fprintf(stderr, "kubra-gamepad-game: the game did not %s\n", what);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Says the controller changed and waits until the game has read it as it is now. The reading
// that comes first may have begun before the change; the game has gone through the one after
// it, for which the controller says so again.
void wait_for_reading() {
    for (int i = 0; i < 2; ++i) {
        const unsigned long now = readings.load();
        say_changed();
        wait_on_game([now] { return readings.load() > now; }, "read the controller");
    }
}

// A joystick without a mapping, or a game controller.
bool plain_joystick = false;

// Says the controller came or went and waits until the game has it open (taken_up) or has let
// it go. The game looks for joysticks plugged in at each reading, right after it: one it has
// read past is one it has taken up.
void wait_for_game(SDL_JoystickID id, bool taken_up) {
    if (plain_joystick) {
        wait_for_reading();
        return;
    }
    say_changed();
    wait_on_game([&] { return (SDL_GameControllerFromInstanceID(id) != nullptr) == taken_up; },
                 taken_up ? "take up the controller" : "let go of the controller");
}

// A controller with every button and axis SDL knows, each at its own number.
SDL_Joystick* plug() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    if (plain_joystick) {
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = 2;
        desc.nbuttons = 10;
        desc.nhats = 1;
        desc.name = "Kubra test joystick";
    } else {
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = "Kubra test pad";
    }
    desc.Update = count_reading;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    SDL_Joystick* joystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
    if (joystick == nullptr) {
        fail("cannot plug in the virtual controller");
    }
    return joystick;
}

// Presses or lets go of the button a controller names so.
void set_button(SDL_Joystick* joystick, const std::string& name, bool down) {
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (!plain_joystick) {
        SDL_JoystickSetVirtualButton(joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
        return;
    }
    struct HatButton {
        SDL_GameControllerButton button;
        Uint8 hat;
    };
    constexpr HatButton hat_buttons[] = {{SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_HAT_UP},
                                         {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_HAT_DOWN},
                                         {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_HAT_LEFT},
                                         {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_HAT_RIGHT}};
    for (const HatButton& h : hat_buttons) {
        if (h.button == button) {
            SDL_JoystickSetVirtualHat(joystick, 0, down ? h.hat : SDL_HAT_CENTERED);
            return;
        }
    }
    const int index = button == SDL_CONTROLLER_BUTTON_START ? 7 : static_cast<int>(button);
    SDL_JoystickSetVirtualButton(joystick, index, down ? SDL_PRESSED : SDL_RELEASED);
}

void unplug(SDL_Joystick* joystick) {
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            return;
        }
    }
}

void work(SDL_Joystick* joystick) {
    FILE* commands = fdopen(3, "r");
    if (commands == nullptr) {
        return;
    }
    wait_for_game(SDL_JoystickInstanceID(joystick), true);
    char line[256];
    while (std::fgets(line, sizeof line, commands) != nullptr) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "tap" || command == "hold") {
            std::string name;
            int ms = 30;
            in >> name;
            if (command == "hold") {
                in >> ms;
            }
            set_button(joystick, name, true);
            wait_for_reading();
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            set_button(joystick, name, false);
            wait_for_reading();
        } else if (command == "stick") {
            int x = 0;
            int y = 0;
            in >> x >> y;
            SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
            SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
            wait_for_reading();
        } else if (command == "unplug" && joystick != nullptr) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
            unplug(joystick);
            joystick = nullptr;
            wait_for_game(id, false);
        } else if (command == "plug" && joystick == nullptr) {
            joystick = plug();
            wait_for_game(SDL_JoystickInstanceID(joystick), true);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    plain_joystick = argc > 1 && std::string(argv[1]) == "--joystick";
    kubra::sdl::start_video();
    kubra::sdl::SdlMachine machine;
    if (pipe2(device, O_CLOEXEC | O_NONBLOCK) != 0) {
        fail("cannot make the controller's pipe");
    }
    machine.set_virtual_controller_device(device[0]);
    SDL_Joystick* joystick = plug();
    std::thread(work, joystick).detach();
    kubra::Services sv(machine, kubra::Idle::wait);
    kubra::GameState gs;
    kubra::run_game(gs, sv);
}
