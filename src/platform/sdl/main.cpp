// main.cpp -- the desktop game: the game on a window, the keyboard and the speaker
#include "platform/sdl/sdl_machine.h"
#include "platform/sdl/video_start.h"
#include "services/services.h"
#include "state/game_state.h"
#include "shell/run_game.h"

namespace {

// The baseline build for measurements spins in every loop, as the game did on its own machine.
#ifdef KUBRA_SPIN
constexpr kubra::Idle idle = kubra::Idle::spin;
#else
constexpr kubra::Idle idle = kubra::Idle::wait;
#endif

}  // namespace

int main() {
    kubra::sdl::start_video();
    kubra::sdl::SdlMachine machine;
    kubra::Services sv(machine, idle);
    kubra::GameState gs;
    kubra::run_game(gs, sv);
}
