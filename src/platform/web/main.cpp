// main.cpp -- the game in a browser page, one run after another
#include "platform/web/end_screen.h"
#include "platform/web/page_calls.h"
#include "platform/web/page_state.h"
#include "services/services.h"
#include "shell/run_game.h"
#include "state/game_state.h"

namespace kubra::web {
namespace {

// Plays until the page is closed: each end of the game shows the end screen, and a key
// starts a fresh run (five lives, a new seed from the clock). In the game's namespace, as
// Asyncify instruments the functions named by it.
[[noreturn]] void play() {
    WebMachine& machine = page_machine();
    for (;;) {
        machine.restart();
        page_run_state(-1);
        try {
            Services services(machine);
            GameState state;
            run_game(state, services);
        } catch (const ProgramEnded& ended) {
            page_display().present(end_screen());
            page_run_state(ended.status);
        }
        machine.next_key();
    }
}

}  // namespace
}  // namespace kubra::web

int main() {
    kubra::web::play();
}
