// desktop_main.h -- the desktop game from its command line: play, record or replay in the window
#pragma once

#include <functional>

#include "platform/sdl/sdl_machine.h"
#include "services/services.h"

namespace kubra::sdl {

// Runs the game as the command line asks; returns only with the status of an option that
// ends at once (help, version, a bad argument, a recording that cannot be made or read).
// `prepare`, if given, sees the machine before the game starts: tests set their hooks there.
int desktop_main(int argc, char** argv, Idle idle,
                 const std::function<void(SdlMachine&)>& prepare = {});

}  // namespace kubra::sdl
