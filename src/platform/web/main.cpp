// main.cpp -- the game in a browser page, one run after another
#include <optional>

#include "platform/web/end_screen.h"
#include "platform/web/page_calls.h"
#include "platform/web/page_state.h"
#include "services/services.h"
#include "shell/run_game.h"
#include "state/game_state.h"

namespace kubra::web {
namespace {

// The services and the game's state of one run, made fresh for each.
struct Run {
    std::optional<Services> services;
    std::optional<GameState> state;
};

void play_run(void* context) {
    Run& run = *static_cast<Run*>(context);
    run_game(*run.state, *run.services);
}

// Plays until the page is closed: each end of the game shows the end screen, and a key
// starts a fresh run (five lives, a new seed from the clock). In the game's namespace, as
// Asyncify instruments the functions named by it.
[[noreturn]] void play() {
    WebMachine& machine = page_machine();
    Run run;
    for (;;) {
        machine.restart();
        page_run_state(-1);
        run.services.emplace(machine);
        run.state.emplace();
        const int status = machine.play(play_run, &run);
        run.state.reset();
        run.services.reset();
        page_display().present(end_screen());
        page_run_state(status);
        machine.next_key();
    }
}

}  // namespace
}  // namespace kubra::web

int main() {
    kubra::web::play();
}
