// close_request.h -- what a window manager sends a window when the user clicks its close button
#pragma once

#include <string>

namespace kubra::test {

// Sends the window the WM_DELETE_WINDOW message of the WM_PROTOCOLS it lists, as ICCCM window
// managers do. Throws std::runtime_error if the display cannot be opened or the window does
// not take part in that protocol.
void send_close_request(const std::string& display, unsigned long window);

}  // namespace kubra::test
