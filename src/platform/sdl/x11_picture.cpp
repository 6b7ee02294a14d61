// x11_picture.cpp -- the window's picture put to the X server without waiting for it
#include "platform/sdl/x11_picture.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/socket.h>

#include <bit>

namespace kubra::sdl {
namespace {

bool byte_channel(unsigned long mask) {
    return mask != 0 && std::countr_zero(mask) % 8 == 0 && mask >> std::countr_zero(mask) == 0xFF;
}

// Whether the server takes images of this depth at 32 bits a pixel.
bool in_32_bits(Display* display, int depth) {
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    bool found = false;
    for (int i = 0; i < count; ++i) {
        found = found || (formats[i].depth == depth && formats[i].bits_per_pixel == 32);
    }
    XFree(formats);
    return found;
}

}  // namespace

std::unique_ptr<X11Picture> X11Picture::open(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return nullptr;
    }
    Display* display = info.info.x11.display;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) {
        return nullptr;
    }
    const Visual* visual = attributes.visual;
    // SDL gives its windows a DirectColor visual where there is one, with a colour map that
    // leaves each channel as it is: its pixels then are those of TrueColor.
    const bool channels = visual->c_class == TrueColor || visual->c_class == DirectColor;
    if (!channels || !byte_channel(visual->red_mask) || !byte_channel(visual->green_mask) ||
        !byte_channel(visual->blue_mask) || !in_32_bits(display, attributes.depth)) {
        return nullptr;
    }
    const Uint32 format = SDL_MasksToPixelFormatEnum(32, static_cast<Uint32>(visual->red_mask),
                                                     static_cast<Uint32>(visual->green_mask),
                                                     static_cast<Uint32>(visual->blue_mask), 0);
    if (format == SDL_PIXELFORMAT_UNKNOWN) {
        return nullptr;
    }
    // A patrol step's parts come to some 170 kB, about what the connection's socket holds by
    // default (208 kB with what the system counts beside the bytes): the game would wait for
    // the server to read them. Asked for more, the system gives the socket up to twice
    // net.core.wmem_max, 416 kB by default.
    const int most = 1 << 20;
    setsockopt(ConnectionNumber(display), SOL_SOCKET, SO_SNDBUF, &most, sizeof most);
    const Masks masks{visual->red_mask, visual->green_mask, visual->blue_mask};
    return std::unique_ptr<X11Picture>(
        new X11Picture(display, info.info.x11.window, masks, attributes.depth, format));
}

X11Picture::X11Picture(Display* display, unsigned long window, Masks masks, int depth,
                       Uint32 format)
    : display_(display),
      window_(window),
      masks_(masks),
      depth_(depth),
      format_(format),
      gc_(XCreateGC(display, window, 0, nullptr)) {}

X11Picture::~X11Picture() {
    XFreeGC(display_, gc_);
}

void X11Picture::put(const picture::Pixels& canvas, std::span<const SDL_Rect> parts) {
    XImage image{};
    image.width = canvas.width;
    image.height = canvas.height;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(canvas.data);
    image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = depth_;
    image.bytes_per_line = canvas.pitch * 4;
    image.bits_per_pixel = 32;
    image.red_mask = masks_.red;
    image.green_mask = masks_.green;
    image.blue_mask = masks_.blue;
    if (XInitImage(&image) == 0) {
        return;
    }
    for (const SDL_Rect& part : parts) {
        XPutImage(display_, window_, gc_, &image, part.x, part.y, part.x, part.y,
                  static_cast<unsigned>(part.w), static_cast<unsigned>(part.h));
    }
    XFlush(display_);
}

void X11Picture::wait_for_server() {
    XSync(display_, False);
}

}  // namespace kubra::sdl
