// write_icon.cpp -- kubra-write-icon: the icon's table scaled up and written as a PNG, or as
// the .ico of kubra.exe
//
// Run at build time as `kubra-write-icon SIZE FILE`, SIZE a multiple of 32, or as
// `kubra-write-icon ico FILE` by the Windows build; the window shows the same picture
// (icon_picture.h).
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "icon_file.h"
#include "icon_picture.h"
#include "platform/headless/png.h"

namespace kubra {
namespace {

std::optional<int> icon_size(const std::string& text) {
    char* end = nullptr;
    const long size = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || size > 32 * icon::field_size ||
        !icon::drawable_size(static_cast<int>(size))) {
        return std::nullopt;
    }
    return static_cast<int>(size);
}

}  // namespace
}  // namespace kubra

// Two words and one check: a parser library would be longer than what it replaced.
int main(int argc, char** argv) {
    const bool ico = argc == 3 && std::string(argv[1]) == "ico";
    const std::optional<int> size = argc == 3 ? kubra::icon_size(argv[1]) : std::nullopt;
    if (!ico && !size) {
        std::fprintf(stderr,
                     "usage: kubra-write-icon SIZE FILE (SIZE 32, 64, 96 ... 1024), or ico FILE\n");
        return 2;
    }
    try {
        if (ico) {
            kubra::output::write_file(argv[2], kubra::icon::ico_file(kubra::icon::ico_sizes));
        } else {
            kubra::headless::write_png(argv[2], *size, *size, kubra::icon::icon_picture(*size));
        }
    } catch (const kubra::output::OutputError& error) {
        std::fprintf(stderr, "kubra-write-icon: %s\n", error.what());
        return 1;
    }
    return 0;
}
