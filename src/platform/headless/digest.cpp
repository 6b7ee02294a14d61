// digest.cpp -- FNV-1a over a page
#include "platform/headless/digest.h"

namespace kubra::headless {

std::uint64_t page_digest(const platform::Page& page) {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const std::uint8_t colour : page) {
        hash ^= colour;
        hash *= 0x100000001b3;
    }
    return hash;
}

}  // namespace kubra::headless
