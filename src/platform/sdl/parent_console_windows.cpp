// parent_console_windows.cpp -- kubra.exe's messages in the console it was started from
#include "platform/sdl/parent_console.h"

#include <windows.h>

#include <cstdio>

namespace kubra::sdl {
namespace {

// A stream given a file or a pipe (kubra --help > help.txt) keeps it.
bool redirected(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

void reach_parent_console() {
    const bool out_redirected = redirected(STD_OUTPUT_HANDLE);
    const bool error_redirected = redirected(STD_ERROR_HANDLE);
    if ((out_redirected && error_redirected) || !AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    if (!out_redirected) {
        std::freopen("CONOUT$", "w", stdout);
    }
    if (!error_redirected) {
        std::freopen("CONOUT$", "w", stderr);
    }
}

}  // namespace kubra::sdl
