// ending_signals_posix.cpp -- temporaries removed when a signal or std::exit ends the program
#include "platform/output/temporaries.h"

#include <pthread.h>
#include <signal.h>

#include <cstdlib>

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

extern "C" void remove_at_exit() {
    remove_temporaries();
}

}  // namespace

void remove_temporaries_at_end(std::span<const int> signals) {
    // Once, however often it is called.
    [[maybe_unused]] static const int at_exit = std::atexit(remove_at_exit);
    for (const int signal : signals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) {
            continue;
        }
        struct sigaction removing {};
        removing.sa_handler = remove_and_end;
        sigemptyset(&removing.sa_mask);
        sigaction(signal, &removing, nullptr);
    }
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
