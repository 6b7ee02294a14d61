// animation.h -- what the screen showed over a stretch of virtual time, as an animated PNG
//
// One frame for each picture presented in the stretch, shown until the next: pictures
// presented at the same virtual time were never on the screen but the last of them, so they
// make one frame; a picture like the one before lengthens that frame. The first frame is
// the picture on the screen when the stretch begins; each after it holds only the rectangle
// that changed. The frames are kept deflated until the file is written, when the stretch
// ends or the run does.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/pictures.h"
#include "platform/headless/png.h"
#include "platform/machine.h"

namespace kubra::headless {

using platform::Micros;

struct Animation {
    Micros from = 0;
    Micros to = 0;
    std::string path;  // none, if empty
};

class AnimationRecorder {
  public:
    AnimationRecorder(Animation animation, PictureSize size);

    // Called at every present, with the virtual time.
    void show(const platform::Page& page, Micros t);
    // The stretch or the run is over at t: writes the file, once. Throws OutputError.
    void finish(Micros t);

    bool finished() const { return finished_; }
    Micros to() const { return animation_.to; }

  private:
    struct Frame {
        Micros start = 0;
        AnimationFrame part;
    };
    void add(const platform::Page& page, Micros start);

    Animation animation_;
    PictureSize size_;
    Image kind_;
    platform::Page before_{};  // the last picture presented before the stretch
    bool finished_ = false;
    std::vector<Frame> frames_;
    Image last_;         // the last frame's whole picture
    Image before_last_;  // and the one before it, while there is one
};

}  // namespace kubra::headless
