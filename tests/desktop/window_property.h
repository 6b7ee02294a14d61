// window_property.h -- a property of a window read back from the X server with Xlib
#pragma once

#include <string>
#include <vector>

namespace kubra::test {

// The 32-bit items of the window's property (CARDINAL, as _NET_WM_ICON is); empty if the
// window has no such property. Throws std::runtime_error if the display cannot be opened.
std::vector<unsigned long> cardinal_property(const std::string& display, unsigned long window,
                                             const std::string& name);

}  // namespace kubra::test
