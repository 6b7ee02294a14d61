// close_signals.h -- SIGINT and SIGTERM held back while the window of a recording opens
//
// Once its video is started, SDL turns SIGINT and SIGTERM into a close of the window, which
// ends the game and gives the recording its name; SDL takes over only signals whose handler
// is still the default. Before the window is open there is no game to keep: such a signal
// must end the program as it would have, leaving the old file as it was and no temporary. So
// the two are held from before the recording's temporary is made until the window is open
// (close_signals_posix.cpp); Windows cannot hold a signal back (close_signals_windows.cpp).
#pragma once

namespace kubra::sdl {

// Called before the recording's temporary is made.
void hold_close_signals();

// Called once the window is open, whether they were held or not. A signal held meanwhile
// removes the temporaries and ends the program by itself; those that come later are SDL's.
void release_close_signals();

}  // namespace kubra::sdl
