// video_start.h -- the video driver the window opens on, or one line saying there is none
#pragma once

namespace kubra::sdl {

// Starts SDL's video on the driver SDL_VIDEODRIVER names, or else on the first that shows a
// window on a screen (X11, Wayland, KMS/DRM). SDL would fall back on its invisible "offscreen"
// driver and run the game where nobody sees it; that driver and "dummy" (and its "evdev"
// variant) are taken only when SDL_VIDEODRIVER names them. With no driver to open, prints
// "kubra: cannot open a window: <reason>" and ends the program with status 1.
// Called once by the desktop game, before its machine opens the window.
void start_video();

}  // namespace kubra::sdl
