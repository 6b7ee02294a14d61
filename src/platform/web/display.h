// display.h -- the visible page on the canvas: scaled into its frame by the mode, in animation
// frames, with "Paused" over it while the game stands still
#pragma once

#include <cstdint>
#include <memory>

#include "platform/machine.h"
#include "platform/picture/digest.h"
#include "platform/picture/picture.h"

namespace kubra::web {

class Display {
  public:
    // Takes the page to show, which may differ from the one before in the rows `changed`
    // only (every row at the first), and asks for an animation frame. Called by the machine's
    // show_page; a burst of pages within one frame draws only the last.
    void present(const platform::Page& page, const platform::PageRows& changed);

    // Tells the page the digest of the last page presented, once: called when its picture is
    // put, when the next page comes, and when the page reads the digests. The first picture
    // comes before the first digest, and each digest goes by the rows changed.
    void tell_digest();

    // Shows "Paused" over the picture, or takes it away.
    void set_paused(bool paused);

    // Lays the picture out by the mode from the next draw on (sharp until called).
    void set_scale(picture::ScaleMode mode);

    // Draws the picture for a canvas of width x height device pixels and hands it to the
    // page. Called by the page in the animation frame asked for, and when the canvas resizes.
    void draw(int width, int height);

  private:
    platform::Page page_{};
    picture::PageDigester digester_;
    platform::PageRows untold_;  // changed since the last digest told
    bool digest_due_ = false;
    bool paused_ = false;
    picture::ScaleMode scale_ = picture::ScaleMode::sharp;
    picture::Picture picture_;
    // Left uninitialised when the canvas changes size: every draw writes each pixel once.
    std::unique_ptr<std::uint32_t[]> pixels_;
    int width_ = 0;
    int height_ = 0;
    bool laid_out_ = false;  // the picture's frame is the one for the canvas and the mode
};

}  // namespace kubra::web
