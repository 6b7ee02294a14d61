// window_frame.h -- where a window manager keeps a window: its frame, read back with Xlib
#pragma once

#include <string>

namespace kubra::test {

// The outer rectangle of the window as the desktop shows it: the window manager's frame
// around it (the child of the root window that holds it), or the window itself without one.
struct FramePlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int inner_width = 0;  // the window's own size, inside the frame
    int inner_height = 0;
    bool operator==(const FramePlace&) const = default;
};

// Throws std::runtime_error if the display cannot be opened or the window is gone.
FramePlace frame_place(const std::string& display, unsigned long window);

// True once a window manager runs on the display and manages windows: it has set
// _NET_SUPPORTING_WM_CHECK on the root window, and it maps a window of the test's own.
bool window_manager_ready(const std::string& display);

}  // namespace kubra::test
