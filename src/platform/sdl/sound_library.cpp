// sound_library.cpp -- keeps the sound library's own messages off the terminal
#include "platform/sdl/sound_library.h"

#include <dlfcn.h>

namespace kubra::sdl {
namespace {

// libasound's error handler and the call that sets it, as the library declares them; written
// out here so that the build needs neither its headers nor its library.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                              const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void say_nothing(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quiet_sound_library() {
    // SDL opens the same library by the same name when it tries its ALSA driver, and so gets
    // this copy with the handler set. It stays loaded for the whole run.
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return;
    }
    if (void* set = dlsym(library, "snd_lib_error_set_handler")) {
        reinterpret_cast<SetErrorHandler>(set)(say_nothing);
    }
}

}  // namespace kubra::sdl
