// main.cpp -- the desktop game: the game on a window, the keyboard and the speaker
#include "platform/sdl/sdl_machine.h"
#include "services/services.h"
#include "shell/game_state.h"
#include "shell/run_game.h"

int main() {
    kubra::sdl::SdlMachine machine;
    kubra::Services sv(machine);
    kubra::GameState gs;
    kubra::run_game(gs, sv);
}
