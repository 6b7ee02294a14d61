// temporaries.h -- the temporary files still open, and their removal when a program ends early
//
// An output file written whole lives under a temporary name until it is renamed; a program
// that ends before then (a signal, std::exit) must not leave that name behind, nor a name that
// blocks the next run. The table is small and fixed, and walked with atomics only, so that a
// signal handler may remove what it holds.
#pragma once

#include <signal.h>

#include <array>
#include <csignal>
#include <span>

namespace kubra::output {

// The signals that end a program by default and that a user or a pipe sends it: Ctrl+C, a
// kill, the terminal hanging up, the reader of its output going away; and those of them that
// do not ask a program to close, as the first two do. Windows has the first two only.
#ifdef _WIN32
constexpr std::array<int, 2> ending_signals{SIGINT, SIGTERM};
constexpr std::array<int, 0> hang_up_signals{};
#else
constexpr std::array<int, 4> ending_signals{SIGINT, SIGTERM, SIGHUP, SIGPIPE};
constexpr std::array<int, 2> hang_up_signals{SIGHUP, SIGPIPE};
#endif

// Called by a program's main before it opens any output: from then on the temporaries still
// open are removed when the program ends through std::exit, and when one of the signals ends it
// (removed, and the program then ends by that signal as it would have, with its own status). A
// signal whose handler is not the default (ignored, or someone else's) is left as it is.
void remove_temporaries_at_end(std::span<const int> signals = ending_signals);

// The signal, if its handler is the default, removes the temporaries and then ends the program
// as it would have. Called by remove_temporaries_at_end, for each of its signals.
void remove_temporaries_on(int signal);

// While one lives, the ending signals wait: one that came while a temporary is made and put
// in the table would leave it behind. Windows runs a signal's handler on a thread of its own
// and cannot hold it back: there one in that moment can still leave the temporary.
class EndingSignalsHeld {
  public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

#ifndef _WIN32
  private:
    sigset_t before_;
#endif
};

// Removes every temporary in the table now. Safe in a signal handler.
void remove_temporaries();

// Puts a temporary just made in the table, where it stays until release_temporary: its
// path's text must stay as it is until then. Gives its slot, or -1 when the table is full.
int hold_temporary(const char* path);
// The temporary is gone or has its file's name now: the table forgets it.
void release_temporary(int slot);

}  // namespace kubra::output
