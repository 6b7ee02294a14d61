// digest.h -- the fingerprint of a picture that traces carry
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace kubra::headless {

// 64-bit FNV-1a over the page's 64,000 colour numbers, one byte each, row by row from (0, 0).
std::uint64_t page_digest(const platform::Page& page);

}  // namespace kubra::headless
