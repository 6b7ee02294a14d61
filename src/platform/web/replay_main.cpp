// replay_main.cpp -- the page replaying a key script (its address holds the script and the
// clock) on the virtual clock, to its end or the run's time limit
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/script/key_script.h"
#include "platform/script/quoted.h"
#include "platform/script/start_clock.h"
#include "platform/web/page_calls.h"
#include "platform/web/page_state.h"
#include "platform/web/replay_machine.h"
#include "services/services.h"
#include "shell/run_game.h"
#include "state/game_state.h"

namespace kubra::web {
namespace {

// The keys and the clock the page's address gives, held to kubra-headless's rules for its
// command line: the script's clock line and clock= agree where both are given, and a
// parameter given twice or misspelt is refused rather than dropped. Throws
// std::invalid_argument, or KeyScriptError for the script, with the message the page shows.
script::PlaybackSetup replay_setup() {
    if (const std::optional<std::string> odd = page_odd_parameter()) {
        throw std::invalid_argument(*odd == "replay" || *odd == "clock"
                                        ? *odd + " given twice"
                                        : "a replay takes replay and clock only, not " +
                                              script::quoted(*odd));
    }
    std::optional<double> given;
    if (const std::optional<std::string> clock = page_parameter("clock")) {
        given = script::parse_time_of_day(*clock);
        if (!given) {
            throw std::invalid_argument("clock wants seconds since midnight, below 86400, not " +
                                        script::quoted(*clock));
        }
    }
    script::KeyScript script = script::parse_key_script(page_parameter("replay").value_or(""));
    script::PlaybackSetup setup;
    if (const std::optional<double> clock = script::start_clock("clock", given, script.clock)) {
        setup.clock = *clock;
    }
    setup.keys = std::move(script.keys);
    return setup;
}

// The status the game ended with, or -2 when the time limit stopped it. In the game's
// namespace, as Asyncify instruments the functions named by it.
int replay(script::PlaybackSetup setup) {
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
    kubra::script::PlaybackSetup setup;
    try {
        setup = kubra::web::replay_setup();
    } catch (const std::exception& refused) {
        kubra::web::page_replay_done(refused.what());
        return 0;
    }
    kubra::web::page_run_state(kubra::web::replay(std::move(setup)));
    kubra::web::page_replay_done("");
    return 0;
}
