// ending_signals_windows.cpp -- temporaries removed when Ctrl+C or SIGTERM ends the program on
// Windows
//
// The C library's signals: Ctrl+C in the console runs the handler on a thread of its own,
// while the program goes on, and a handler is the default again once it runs.
#include "platform/output/temporaries.h"

#include <csignal>

namespace kubra::output {

namespace {

extern "C" void remove_and_end(int signal) {
    remove_temporaries();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

void remove_temporaries_on(int signal) {
    if (const auto before = std::signal(signal, remove_and_end); before != SIG_DFL) {
        std::signal(signal, before);
    }
}

// Nothing can be held back here (see temporaries.h).
EndingSignalsHeld::EndingSignalsHeld() = default;
EndingSignalsHeld::~EndingSignalsHeld() = default;

}  // namespace kubra::output
