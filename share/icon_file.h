// icon_file.h -- the icon as a Windows .ico file, for kubra.exe's resources
//
// Each size is a 16-colour bitmap in the game's own palette, the icon format every Windows
// reads, and as small as the picture is: 4 bits a pixel, the mask all opaque.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kubra::icon {

// The sizes kubra.exe carries: Windows scales the nearest for 16 and 48 pixels.
constexpr int ico_sizes[] = {32, 64, 128, 256};

// The .ico holding the icon at each size, in order. Each must be drawable and at most 256.
std::vector<std::uint8_t> ico_file(std::span<const int> sizes);

}  // namespace kubra::icon
