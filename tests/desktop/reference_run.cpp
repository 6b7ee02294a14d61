// reference_run.cpp -- a headless run that keeps every picture presented
#include "reference_run.h"

#include <stdexcept>
#include <string>

namespace kubra::test {

using platform::Page;

namespace {

// The options are a copy, so the caller's keep_frames stays as it was.
std::vector<headless::Frame> frames_of(headless::RunOptions options) {
    options.keep_frames = true;
    return headless::run_headless(options).frames;
}

}  // namespace

ReferenceRun::ReferenceRun(const GameRun& run) : frames_(frames_of(options_for(run))) {}

ReferenceRun::ReferenceRun(std::string_view key_script, platform::Micros until) {
    headless::RunOptions options;
    options.keys = script::parse_key_script(key_script).keys;
    options.until = until;
    frames_ = frames_of(options);
}

// The last match wins: with frames at 0, 0, 1 and 2 keys taken, n = 1 gives the second and n = 2
// the third. The page belongs to this run, which must outlive the reference.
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

// Pictures after later keys count too, and the list is empty if the run took fewer than n keys.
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
