// watched_run.cpp -- the game on the headless machine, through the watched machine
#include "watched_run.h"

#include <exception>

#include "platform/headless/headless_machine.h"
#include "platform/script/key_script.h"
#include "shell/run_game.h"
#include "watched_machine.h"

namespace kubra::soak {

WatchedRun run_watched(const std::string& script, platform::Micros until,
                       const BeforeWatch& before_watch) {
    const kubra::script::KeyScript parsed = kubra::script::parse_key_script(script);
    headless::MachineSetup setup;
    // Set before the machine is built; the watch gets the same value, so both place midnight
    // alike.
    setup.clock = parsed.clock.value_or(setup.clock);
    setup.keys = parsed.keys;
    setup.until = until;
    headless::HeadlessMachine machine(setup);
    GameState gs;
    PlayWatch watch(gs, setup.clock);
    WatchedMachine watched(machine, watch);
    // When before_watch is empty the hook stays unset, and the watch reads the page without a
    // copy.
    if (before_watch) {
        watched.before_watch = [&](platform::Page& page) { before_watch(page, gs, watch); };
    }
    Services services(watched);

    WatchedRun run;
    // The order of the handlers matters: BrokenRule is also a std::exception and would otherwise
    // be reported as thrown by the game.
    try {
        run_game(gs, services);
    } catch (const headless::ProgramEnded&) {
        run.ended = true;
    } catch (const headless::RunStopped&) {
        // A throw inside a handler is not caught by the handlers beside it, so a rule broken in
        // on_stop() needs its own try.
        try {
            watch.on_stop(machine.now());
        } catch (const BrokenRule& rule) {
            run.broken = rule.what();
        }
    } catch (const BrokenRule& rule) {
        run.broken = rule.what();
    } catch (const std::exception& error) {
        run.broken = std::string("the game threw: ") + error.what();
    }
    // Reached after each outcome caught above, so broken runs report their time and counts too.
    run.end_time = machine.now();
    run.counts = watch.counts();
    return run;
}

}  // namespace kubra::soak
