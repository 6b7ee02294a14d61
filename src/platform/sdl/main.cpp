// main.cpp -- the desktop game: the game on a window, the keyboard and the speaker
#include "platform/sdl/desktop_main.h"

namespace {

// The baseline build for measurements spins in every loop, as the game did on its own machine.
#ifdef KUBRA_SPIN
constexpr kubra::Idle idle = kubra::Idle::spin;
#else
constexpr kubra::Idle idle = kubra::Idle::wait;
#endif

}  // namespace

int main(int argc, char** argv) {
    return kubra::sdl::desktop_main(argc, argv, idle);
}
