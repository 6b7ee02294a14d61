// pictures.h -- the page as a run's PNGs show it: as it is, or as a window of a size shows it
#pragma once

#include "platform/headless/png.h"
#include "platform/machine.h"
#include "platform/picture/scaling.h"

namespace kubra::headless {

// 0 x 0: the page's 320 x 200 colour numbers as they are.
struct PictureSize {
    int width = 0;
    int height = 0;
    picture::ScaleMode scale = picture::ScaleMode::sharp;
};

// At a size, the window's own drawing: the page scaled into its frame by the mode, between
// black bars, in true colour.
Image picture_of(const platform::Page& page, PictureSize size);

}  // namespace kubra::headless
