// close_signals_windows.cpp -- Ctrl+C and SIGTERM while the window of a recording opens, on
// Windows
//
// The C library cannot hold a signal back: its handler runs at once, Ctrl+C's on a thread of
// its own. So until the window is open the two end the program as they would have, the
// temporaries removed first; SDL then finds them taken and leaves them so, and from then on
// they close the window as SDL's own handler does.
#include "platform/sdl/close_signals.h"

#include <SDL.h>

#include <csignal>

#include "platform/output/temporaries.h"

namespace kubra::sdl {
namespace {

extern "C" void end_before_window(int signal) {
    output::remove_temporaries();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

extern "C" void close_window(int signal) {
    // A handler is the default again once it has run.
    std::signal(signal, close_window);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

}  // namespace

void hold_close_signals() {
    for (const int signal : {SIGINT, SIGTERM}) {
        std::signal(signal, end_before_window);
    }
}

void release_close_signals() {
    for (const int signal : {SIGINT, SIGTERM}) {
        std::signal(signal, close_window);
    }
}

}  // namespace kubra::sdl
