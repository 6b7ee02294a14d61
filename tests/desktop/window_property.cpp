// window_property.cpp -- a property of a window read back from the X server with Xlib
#include "window_property.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>
#include <stdexcept>

namespace kubra::test {

// Reads a window's whole property over its own display connection, which the unique_ptr closes on
// return or throw. The loop asks for blocks of up to 65536 items until the server reports nothing
// left after the last one.
std::vector<unsigned long> cardinal_property(const std::string& display, unsigned long window,
                                             const std::string& name) {
    const std::unique_ptr<Display, int (*)(Display*)> x(XOpenDisplay(display.c_str()),
                                                        XCloseDisplay);
    if (!x) {
        throw std::runtime_error("cannot open display " + display);
    }
    const Atom property = XInternAtom(x.get(), name.c_str(), False);
    std::vector<unsigned long> items;
    long offset = 0;
    unsigned long after = 0;
    do {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(x.get(), window, property, offset, 1 << 16, False, XA_CARDINAL,
                               &type, &format, &count, &after, &data) != Success) {
            break;
        }
        if (type == XA_CARDINAL && format == 32) {
            // Xlib hands 32-bit items over as longs.
            const auto* longs = reinterpret_cast<const unsigned long*>(data);
            items.insert(items.end(), longs, longs + count);
            // XGetWindowProperty counts its offset in 32-bit units, as count does: 70000 items
            // come as 65536, then 4464 from offset 65536.
            offset += static_cast<long>(count);
        } else {
            // On another type the server sends no items but reports the full length as remaining,
            // so the loop would never end.
            after = 0;
        }
        XFree(data);
    } while (after > 0);
    return items;
}

}  // namespace kubra::test
