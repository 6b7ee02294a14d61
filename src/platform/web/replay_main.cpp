// replay_main.cpp -- the page replaying a key script its address holds: in real time, steered by
// the player, or at once on the virtual clock (instant), and held against a recording's lines
#include <emscripten.h>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/script/key_script.h"
#include "platform/script/quoted.h"
#include "platform/script/start_clock.h"
#include "platform/script/verifier.h"
#include "platform/web/page_calls.h"
#include "platform/web/page_state.h"
#include "platform/web/replay_machine.h"
#include "services/services.h"
#include "shell/run_game.h"
#include "state/game_state.h"

namespace kubra::web {
namespace {

// The replay the page's address asks for: the script, its clock, and how it is played.
struct ReplaySetup {
    script::KeyScript script;
    double clock = 43200.0;
    bool instant = false;
};

// The keys and the clock the page's address gives, held to kubra-headless's rules for its
// command line: the script's clock line and clock= agree where both are given, and a
// parameter given twice or misspelt is refused rather than dropped. Throws
// std::invalid_argument, or KeyScriptError for the script, with the message the page shows.
ReplaySetup replay_setup() {
    if (const std::optional<std::string> odd = page_odd_parameter()) {
        throw std::invalid_argument(
            *odd == "replay" || *odd == "clock" || *odd == "instant" || *odd == "scale"
                ? *odd + " given twice"
                : "a replay takes replay, clock, instant and scale only, not " +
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
    ReplaySetup setup;
    setup.script = script::parse_key_script(page_parameter("replay").value_or(""));
    if (const std::optional<double> clock =
            script::start_clock("clock", given, setup.script.clock)) {
        setup.clock = *clock;
    }
    setup.instant = page_parameter("instant").has_value();
    return setup;
}

ReplayMachine* steered = nullptr;

// What the recording's verifier found, or nothing when it found no fault or there is none.
std::string verdict_text(const std::optional<script::Verifier>& verifier) {
    return verifier && verifier->verdict() ? verifier->verdict()->text : "";
}

// The status the game ended with, or -2 when the recording's end or the time limit stopped it,
// and the verifier's outcome. In the game's namespace, as Asyncify instruments the functions
// named by it.
int replay(const ReplaySetup& setup, std::optional<script::Verifier>& verifier) {
    ReplayMachine machine(page_display(), !setup.instant);
    steered = &machine;
    for (;;) {
        script::PlaybackSetup playback;
        playback.clock = setup.clock;
        playback.keys = setup.script.keys;
        playback.until = verifier.emplace(setup.script).until(playback.until);
        machine.start(std::move(playback), &*verifier);
        try {
            Services services(machine);
            GameState state;
            run_game(state, services);
        } catch (const script::ProgramEnded& ended) {
            machine.show_line(verdict_text(verifier));
            return ended.status;
        } catch (const script::RunStopped&) {
            machine.show_line(verdict_text(verifier));
            return -2;
        } catch (const ReplayStopped&) {
            verifier.reset();
            machine.show_line("stopped");
            return -2;
        } catch (const ReplayRewound&) {
        }
    }
}

}  // namespace
}  // namespace kubra::web

extern "C" {

// The player's keys in a replay in real time: 0 Space, 1 Right, 2 Left, 3 Esc.
EMSCRIPTEN_KEEPALIVE void kubra_control(int control) {
    if (kubra::web::steered != nullptr && control >= 0 && control <= 3) {
        kubra::web::steered->control(static_cast<kubra::web::ReplayMachine::Control>(control));
    }
}
}

int main() {
    kubra::web::ReplaySetup setup;
    try {
        setup = kubra::web::replay_setup();
    } catch (const std::exception& refused) {
        kubra::web::page_replay_done(refused.what(), "");
        return 0;
    }
    std::optional<kubra::script::Verifier> verifier;
    kubra::web::page_run_state(kubra::web::replay(setup, verifier));
    kubra::web::steered = nullptr;
    kubra::web::page_replay_done("", kubra::web::verdict_text(verifier));
    return 0;
}
