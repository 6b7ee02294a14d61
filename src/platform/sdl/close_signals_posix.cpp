// close_signals.cpp -- SIGINT and SIGTERM held back while the window of a recording opens
#include "platform/sdl/close_signals.h"

#include <pthread.h>
#include <signal.h>

#include "platform/output/temporaries.h"

namespace kubra::sdl {
namespace {

// Blocks the two signals in the calling thread's mask, then looks for pending ones before
// unblocking them. Both steps use one set, so what is held is also let go.
sigset_t close_signals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

}  // namespace

void hold_close_signals() {
    const sigset_t signals = close_signals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

void release_close_signals() {
    sigset_t held;
    sigpending(&held);
    for (const int signal : {SIGINT, SIGTERM}) {
        if (sigismember(&held, signal) == 1) {
            output::remove_temporaries();
            struct sigaction by_default {};
            by_default.sa_handler = SIG_DFL;
            sigemptyset(&by_default.sa_mask);
            // SDL may have put its own handler in place meanwhile; with the default back, the
            // unblocking below delivers the pending signal and ends the program.
            sigaction(signal, &by_default, nullptr);
        }
    }
    const sigset_t signals = close_signals();
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

}  // namespace kubra::sdl
