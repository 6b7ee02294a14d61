// video_start.cpp -- the video driver the window opens on, or one line saying there is none
#include "platform/sdl/video_start.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/script/quoted.h"

namespace kubra::sdl {
namespace {

bool set(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// SDL's drivers that show nothing: "evdev" is the dummy driver with the keyboard read from
// the input devices.
bool invisible(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// Without its runtime folder the Wayland library can find no server, and says so on stderr
// in a line of its own.
bool reachable(std::string_view driver) {
    return driver != "wayland" || set("XDG_RUNTIME_DIR") ||
           (set("WAYLAND_DISPLAY") && std::getenv("WAYLAND_DISPLAY")[0] == '/');
}

// SDL says only "x11 not available"; what a user can act on is which display was tried.
std::string no_screen_reason() {
    if (set("DISPLAY")) {
        return std::string("no X server answers on display ") + std::getenv("DISPLAY");
    }
    if (set("WAYLAND_DISPLAY")) {
        return std::string("no Wayland server answers on ") + std::getenv("WAYLAND_DISPLAY");
    }
    return "no display (DISPLAY is not set)";
}

// The reason may hold what the environment says (a display's name, SDL_VIDEODRIVER), as it is.
[[noreturn]] void fail(const std::string& reason) {
    std::fprintf(stderr, "kubra: cannot open a window: %s\n", script::escaped(reason).c_str());
    SDL_Quit();
    std::exit(1);
}

}  // namespace

void start_video() {
    if (set("SDL_VIDEODRIVER")) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            fail(SDL_GetError());
        }
        return;
    }
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (invisible(driver) || !reachable(driver)) {
            continue;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            return;
        }
    }
    fail(no_screen_reason());
}

}  // namespace kubra::sdl
