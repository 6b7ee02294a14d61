// ending_signals_posix.cpp -- temporaries removed when a signal ends the program, and the
// signals held while one is made
#include "platform/output/temporaries.h"

#include <pthread.h>
#include <signal.h>

namespace kubra::output {

namespace {

extern "C" void remove_and_end(int signal) {
    remove_temporaries();
    struct sigaction by_default {};
    by_default.sa_handler = SIG_DFL;
    sigemptyset(&by_default.sa_mask);
    sigaction(signal, &by_default, nullptr);
    // Blocked until the handler returns, and then delivered with its default action.
    raise(signal);
}

}  // namespace

void remove_temporaries_on(int signal) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) {
        return;
    }
    struct sigaction removing {};
    removing.sa_handler = remove_and_end;
    sigemptyset(&removing.sa_mask);
    sigaction(signal, &removing, nullptr);
}

EndingSignalsHeld::EndingSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : ending_signals) {
        sigaddset(&held, signal);
    }
    pthread_sigmask(SIG_BLOCK, &held, &before_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

}  // namespace kubra::output
