// x11_wakeup.h -- quitting on X11 without an error from SDL's last wake-up message
//
// SDL ends a wait for events by sending the window a message over a second connection to the
// X server, and does so even when the waiting thread itself took the event that ends it. The
// server takes the requests of two connections in no fixed order, so when the game quits
// right after a key it may destroy the window before it delivers that message. The error
// comes back on the second connection, which SDL reads only when it closes it as it quits;
// Xlib's default handler then prints five lines and ends the program with status 1. Closing a
// working sound device first takes long enough for the message to land, which hid the race.
#pragma once

namespace kubra::sdl {

// Puts the game's own handler in front of Xlib's. Called before the video starts: SDL keeps
// the handler it finds and gives it back as it quits, before it closes its connections.
void handle_x11_errors();

// From now on a message sent to a window that no longer exists is no error: the only ones
// sent while the program closes are SDL's wake-ups of a wait that is already over. Called
// once, on the way out, before the window is destroyed. Until then every error is Xlib's.
void allow_late_wakeups();

}  // namespace kubra::sdl
