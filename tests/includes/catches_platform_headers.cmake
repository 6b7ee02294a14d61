# catches_platform_headers.cmake -- check_platform_headers.cmake finds every kind of offence
#
#   cmake -DCHECK=check_platform_headers.cmake -DSCRATCH=DIR -P catches_platform_headers.cmake
#
# Writes a small tree with one offence of each kind (a header-only use in a header, SDL2/ and
# emscripten/ paths, a platform/sdl header, odd spacing; a backend's header in a neutral
# folder, SDL in one, the headless backend's in the desktop's) beside files that only mention
# SDL or include harmless headers, and expects the check to fail naming exactly the offences.
if(NOT CHECK OR NOT SCRATCH)
    message(FATAL_ERROR "CHECK and SCRATCH must be given")
endif()

file(REMOVE_RECURSE "${SCRATCH}")
file(WRITE "${SCRATCH}/src/screens/swap.h" "#pragma once\n#include <SDL_endian.h>\n")
file(WRITE "${SCRATCH}/src/play/window.cpp" "#include \"SDL2/SDL.h\"\n")
file(WRITE "${SCRATCH}/src/shell/loop.cpp" "  #  include <emscripten/emscripten.h>\n")
file(WRITE "${SCRATCH}/src/services/present.cpp" "#include \"platform/sdl/screen.h\"\n")
file(WRITE "${SCRATCH}/src/state/web.h" "#include <emscripten.h>\n")
file(WRITE "${SCRATCH}/src/platform/output/trace.cpp" "#include \"platform/headless/trace.h\"\n")
file(WRITE "${SCRATCH}/src/platform/script/keys.h" "#include <SDL_keycode.h>\n")
file(WRITE "${SCRATCH}/src/platform/sdl/record.cpp" "#include \"platform/headless/png.h\"\n")
# Not offences: a comment, the machine interface, a header whose name only starts alike, the
# platform folders themselves, a neutral folder's header in a backend and another neutral one.
file(WRITE "${SCRATCH}/src/services/ok.cpp"
     "// SDL is never included here: #include <SDL.h> in a comment\n"
     "#include \"platform/machine.h\"\n#include <SDLish_notes.txt>\n#include \"services/sdl_free.h\"\n")
file(WRITE "${SCRATCH}/src/platform/sdl/screen.cpp" "#include <SDL.h>\n")
file(WRITE "${SCRATCH}/src/platform/output/file.cpp" "#include \"platform/script/quoted.h\"\n")
file(WRITE "${SCRATCH}/src/platform/sdl/recording.cpp" "#include \"platform/output/output_file.h\"\n")

execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${SCRATCH} -P "${CHECK}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "src/[a-z/_]+\\.(h|cpp) includes [^\n]+" found "${err}")
set(expected
    "src/play/window.cpp includes SDL2/SDL.h"
    "src/screens/swap.h includes SDL_endian.h"
    "src/services/present.cpp includes platform/sdl/screen.h"
    "src/shell/loop.cpp includes emscripten/emscripten.h"
    "src/state/web.h includes emscripten.h"
    "src/platform/output/trace.cpp includes platform/headless/trace.h"
    "src/platform/script/keys.h includes SDL_keycode.h"
    "src/platform/sdl/record.cpp includes platform/headless/png.h")
if(status EQUAL 0 OR NOT found STREQUAL expected)
    message(FATAL_ERROR "the check (status ${status}) reported:\n${err}\nbut should fail with:\n"
                        "${expected}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
message(STATUS "the check names each of the eight offences and nothing else")
