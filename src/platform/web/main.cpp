// main.cpp -- the game in a browser page: runs one after another, or one replay of a key script
#include <emscripten.h>

#include <exception>
#include <string>

#include "platform/headless/key_script.h"
#include "platform/web/browser_keys.h"
#include "platform/web/display.h"
#include "platform/web/end_screen.h"
#include "platform/web/page_calls.h"
#include "platform/web/replay_machine.h"
#include "platform/web/web_machine.h"
#include "services/services.h"
#include "shell/game_state.h"
#include "shell/run_game.h"

namespace kubra::web {
namespace {

// Inside the game's namespace, as the functions that Asyncify instruments are named by it.
kubra::web::Display display;
kubra::web::WebMachine machine(display);

// Plays until the page is closed: each end of the game shows the end screen, and a key
// starts a fresh run (five lives, a new seed from the clock).
[[noreturn]] void play() {
    for (;;) {
        machine.restart();
        kubra::web::page_run_state(-1);
        try {
            kubra::Services services(machine);
            kubra::GameState state;
            kubra::run_game(state, services);
        } catch (const kubra::web::ProgramEnded& ended) {
            display.present(kubra::web::end_screen());
            kubra::web::page_run_state(ended.status);
        }
        machine.next_key();
    }
}

// One replay to its end or the run's time limit.
void replay(const std::string& keys) {
    kubra::headless::MachineSetup setup;
    setup.clock = kubra::web::page_replay_clock();
    setup.keys = kubra::headless::parse_key_script(keys);
    kubra::web::ReplayMachine replay_machine(display, std::move(setup));
    int status = 0;
    try {
        kubra::Services services(replay_machine);
        kubra::GameState state;
        kubra::run_game(state, services);
    } catch (const kubra::headless::ProgramEnded& ended) {
        status = ended.status;
    } catch (const kubra::headless::RunStopped&) {
        status = -2;
    }
    kubra::web::page_run_state(status);
    kubra::web::page_replay_done("");
}

}  // namespace
}  // namespace kubra::web

// Called by the page.
extern "C" {

EMSCRIPTEN_KEEPALIVE void kubra_key(const char* code, const char* key) {
    kubra::web::machine.press(kubra::web::browser_key(code, key));
}

EMSCRIPTEN_KEEPALIVE void kubra_pause(int paused) {
    kubra::web::machine.set_paused(paused != 0);
}

EMSCRIPTEN_KEEPALIVE void kubra_draw(int width, int height) {
    kubra::web::display.draw(width, height);
}
}

int main() {
    const std::string keys = kubra::web::page_replay_keys();
    if (keys.empty()) {
        kubra::web::play();
    }
    try {
        kubra::web::replay(keys);
    } catch (const kubra::headless::KeyScriptError& error) {
        kubra::web::page_replay_done(error.what());
    }
    return 0;
}
