// animation.cpp -- frames gathered at each present, written as one animated PNG
#include "platform/headless/animation.h"

#include <algorithm>
#include <utility>

#include "platform/headless/output_file.h"

namespace kubra::headless {

AnimationRecorder::AnimationRecorder(Animation animation, PictureSize size)
    : animation_(std::move(animation)), size_(size), kind_(picture_of(platform::Page{}, size)) {
    kind_.pixels.clear();
}

void AnimationRecorder::add(const platform::Page& page, Micros start) {
    std::vector<std::uint8_t> data = image_data(picture_of(page, size_));
    if (!frames_.empty() && frames_.back().start == start) {
        frames_.back().data = std::move(data);
        if (frames_.size() >= 2 && frames_[frames_.size() - 2].data == frames_.back().data) {
            frames_.pop_back();
        }
    } else if (frames_.empty() || frames_.back().data != data) {
        frames_.push_back({start, std::move(data)});
    }
}

void AnimationRecorder::show(const platform::Page& page, Micros t) {
    if (finished_ || t > animation_.to) {
        return;
    }
    if (t < animation_.from) {
        before_ = page;
        return;
    }
    if (frames_.empty() && t > animation_.from) {
        add(before_, animation_.from);
    }
    add(page, t);
}

void AnimationRecorder::finish(Micros t) {
    if (finished_) {
        return;
    }
    finished_ = true;
    const Micros end = std::max(animation_.from, std::min(t, animation_.to));
    if (frames_.empty()) {
        add(before_, animation_.from);
    }
    // Whole milliseconds from the start of the stretch, so that rounding never adds up.
    const auto ms = [&](Micros at) {
        return static_cast<int>((at - animation_.from + 500) / 1000);
    };
    std::vector<AnimationFrame> frames;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const Micros until = i + 1 < frames_.size() ? frames_[i + 1].start : end;
        const int delay_ms = ms(until) - ms(frames_[i].start);
        if (delay_ms == 0 && i + 1 == frames_.size() && !frames.empty()) {
            continue;  // presented as the stretch ended: never seen
        }
        frames.push_back({std::move(frames_[i].data), delay_ms});
    }
    frames_.clear();
    write_file(animation_.path, encode_animated_png(kind_, frames));
}

}  // namespace kubra::headless
