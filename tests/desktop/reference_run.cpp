// reference_run.cpp -- a headless run that keeps every picture presented
#include "reference_run.h"

#include <stdexcept>
#include <string>

namespace kubra::test {

using platform::Page;

ReferenceRun::ReferenceRun(const GameRun& run) {
    headless::RunOptions options = options_for(run);
    options.keep_frames = true;
    frames_ = headless::run_headless(options).frames;
}

const Page& ReferenceRun::before_key(int n) const {
    const headless::Frame* last = nullptr;
    for (const headless::Frame& frame : frames_) {
        if (frame.keys_taken < n) {
            last = &frame;
        }
    }
    if (last == nullptr) {
        throw std::logic_error("no picture before key " + std::to_string(n));
    }
    return last->page;
}

std::vector<Page> ReferenceRun::after_key(int n) const {
    std::vector<Page> pages;
    for (const headless::Frame& frame : frames_) {
        if (frame.keys_taken >= n) {
            pages.push_back(frame.page);
        }
    }
    return pages;
}

}  // namespace kubra::test
