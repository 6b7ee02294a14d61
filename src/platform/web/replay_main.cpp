// replay_main.cpp -- the page replaying a key script (its address holds the script and the
// clock) on the virtual clock, to its end or the run's time limit
#include <string>
#include <utility>

#include "platform/script/key_script.h"
#include "platform/web/page_calls.h"
#include "platform/web/page_state.h"
#include "platform/web/replay_machine.h"
#include "services/services.h"
#include "shell/run_game.h"
#include "state/game_state.h"

namespace kubra::web {
namespace {

// The status the game ended with, or -2 when the time limit stopped it. In the game's
// namespace, as Asyncify instruments the functions named by it.
int replay(std::vector<script::ScriptedKey> keys) {
    script::PlaybackSetup setup;
    setup.clock = page_replay_clock();
    setup.keys = std::move(keys);
    ReplayMachine machine(page_display(), std::move(setup));
    try {
        Services services(machine);
        GameState state;
        run_game(state, services);
    } catch (const script::ProgramEnded& ended) {
        return ended.status;
    } catch (const script::RunStopped&) {
        return -2;
    }
}

}  // namespace
}  // namespace kubra::web

int main() {
    try {
        const int status = kubra::web::replay(
            kubra::script::parse_key_script(kubra::web::page_replay_keys()).keys);
        kubra::web::page_run_state(status);
        kubra::web::page_replay_done("");
    } catch (const kubra::script::KeyScriptError& error) {
        kubra::web::page_replay_done(error.what());
    }
    return 0;
}
