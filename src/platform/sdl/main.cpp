// main.cpp -- the desktop game: the game on a window, the keyboard and the speaker
#include <cstdio>
#include <new>

#include "platform/sdl/desktop_main.h"
#ifdef _WIN32
#include "platform/sdl/parent_console.h"
#endif

namespace {

// The baseline build for measurements spins in every loop, as the game did on its own machine.
#ifdef KUBRA_SPIN
constexpr kubra::Idle idle = kubra::Idle::spin;
#else
constexpr kubra::Idle idle = kubra::Idle::wait;
#endif

}  // namespace

// Out of memory, the game unwinds to here, and a recording's temporary goes with it.
int main(int argc, char** argv) {
#ifdef _WIN32
    kubra::sdl::reach_parent_console();
#endif
    try {
        return kubra::sdl::desktop_main(argc, argv, idle);
    } catch (const std::bad_alloc&) {
        std::fputs("kubra: out of memory\n", stderr);
        return 1;
    }
}
