// main.cpp -- the game in a browser page, one run after another
#include <optional>
#include <string>
#include <string_view>

#include "platform/web/message_screen.h"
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
        page_display().present(message_screen("Kubra has ended.", "Press a key to play again."),
                               platform::PageRows::all());
        page_run_state(status);
        machine.next_key();
    }
}

struct Refusal {
    std::string_view first;
    std::string_view second;
};

// What the page says in place of the game when its address asks for a replay, which this
// module cannot play (kubra.html carries no other), or gives a clock, which only a replay
// takes: either would otherwise be dropped, and another game played than the one asked for.
std::optional<Refusal> refusal() {
    if (page_parameter("replay")) {
        return Refusal{"This page cannot replay a key script.",
                       "index.html can, from a web server."};
    }
    if (page_parameter("clock")) {
        return Refusal{"A clock is for a replay only:", "index.html?replay=KEYS&clock=SECONDS"};
    }
    return std::nullopt;
}

}  // namespace
}  // namespace kubra::web

int main() {
    if (const std::optional<kubra::web::Refusal> refused = kubra::web::refusal()) {
        kubra::web::page_display().present(
            kubra::web::message_screen(refused->first, refused->second),
            kubra::platform::PageRows::all());
        kubra::web::page_replay_done(
            std::string(refused->first) + " " + std::string(refused->second), "");
        return 0;
    }
    kubra::web::play();
}
