// picture_log.cpp -- the desktop game with a log of every page it presents and every picture
// its window shows
//
// KUBRA_PICTURE_LOG names the log. Each line is "page TIME DIGEST" for a page the game
// presented, at the game's time, or "window DIGEST" for a picture handed to the window, with
// the digests the headless runner writes in its traces.
#include <cstdio>
#include <cstdlib>

#include "platform/picture/digest.h"
#include "platform/script/seconds.h"
#include "platform/sdl/desktop_main.h"

namespace {

void log_page(void* log, kubra::platform::Micros time, const kubra::platform::Page& page) {
    std::fprintf(static_cast<std::FILE*>(log), "page %s %016llx\n",
                 kubra::script::format_seconds(time).c_str(),
                 static_cast<unsigned long long>(kubra::picture::page_digest(page)));
}

void log_picture(void* log, const kubra::platform::Page& page) {
    std::fprintf(static_cast<std::FILE*>(log), "window %016llx\n",
                 static_cast<unsigned long long>(kubra::picture::page_digest(page)));
}

}  // namespace

int main(int argc, char** argv) {
    const char* path = std::getenv("KUBRA_PICTURE_LOG");
    std::FILE* log = path != nullptr ? std::fopen(path, "w") : nullptr;
    if (log == nullptr) {
        std::fputs("picture_log: KUBRA_PICTURE_LOG names no file that can be written\n", stderr);
        return 1;
    }
    // The game ends through exit, which flushes the log.
    return kubra::sdl::desktop_main(argc, argv, kubra::Idle::wait, [log](auto& machine) {
        machine.set_page_hook(log_page, log);
        machine.set_picture_hook(log_picture, log);
    });
}
