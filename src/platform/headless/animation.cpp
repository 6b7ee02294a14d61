// animation.cpp -- frames gathered at each present, written as one animated PNG
#include "platform/headless/animation.h"

#include <algorithm>
#include <utility>

#include "platform/output/output_file.h"

namespace kubra::headless {

// A blank page is turned into a picture once, for what all the recorder's pictures have in common;
// finish hands it to the encoder beside the frames, whose parts carry the pixels.
AnimationRecorder::AnimationRecorder(Animation animation, PictureSize size)
    : animation_(std::move(animation)), size_(size), kind_(picture_of(platform::Page{}, size)) {
    kind_.pixels.clear();
}

void AnimationRecorder::add(const platform::Page& page, Micros start) {
    Image picture = picture_of(page, size_);
    // A second picture at the same time replaces the newest frame. With A at 0 and B at 10,
    // another A at 10 drops B's frame and the first A lasts longer; a C at 10 is cut against A,
    // not B.
    if (!frames_.empty() && frames_.back().start == start) {
        // The picture before this one at the same time was never on the screen.
        if (frames_.size() == 1) {
            frames_.back().part = {0, 0, image_data(picture), picture.width, picture.height, 0};
        } else if (picture.pixels == before_last_.pixels) {
            frames_.pop_back();
        } else {
            frames_.back().part = changed_part(before_last_, picture);
        }
        last_ = std::move(picture);
        return;
    }
    if (frames_.empty()) {
        frames_.push_back({start, {0, 0, image_data(picture), picture.width, picture.height, 0}});
    } else if (picture.pixels != last_.pixels) {
        frames_.push_back({start, changed_part(last_, picture)});
        before_last_ = std::move(last_);
    } else {
        return;
    }
    last_ = std::move(picture);
}

void AnimationRecorder::show(const platform::Page& page, Micros t) {
    if (finished_ || t > animation_.to) {
        return;
    }
    if (t < animation_.from) {
        before_ = page;
        return;
    }
    // A first present after the start leaves a gap, filled by what was on the screen before.
    if (frames_.empty() && t > animation_.from) {
        add(before_, animation_.from);
    }
    add(page, t);
}

void AnimationRecorder::finish(Micros t) {
    if (finished_) {
        return;
    }
    // Set before the write, so that a call after one that threw does nothing.
    finished_ = true;
    const Micros end = std::max(animation_.from, std::min(t, animation_.to));
    if (frames_.empty()) {
        add(before_, animation_.from);
    }
    // Whole milliseconds from the start of the stretch, so that rounding never adds up.
    const auto ms = [&](Micros at) {
        // Adding 500 rounds to the nearest millisecond: 0, 1400 and 2800 microseconds give 0, 1
        // and 3, so delays of 1 and 2.
        return static_cast<int>((at - animation_.from + 500) / 1000);
    };
    std::vector<AnimationFrame> frames;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const Micros until = i + 1 < frames_.size() ? frames_[i + 1].start : end;
        const int delay_ms = ms(until) - ms(frames_[i].start);
        // Other frames of zero delay stay, since the next rectangle was cut against them; a lone
        // frame stays so that the file has one.
        if (delay_ms == 0 && i + 1 == frames_.size() && !frames.empty()) {
            continue;  // presented as the stretch ended: never seen
        }
        frames.push_back(std::move(frames_[i].part));
        frames.back().delay_ms = delay_ms;
    }
    frames_.clear();
    output::write_file(animation_.path, encode_animated_png(kind_, frames));
}

}  // namespace kubra::headless
