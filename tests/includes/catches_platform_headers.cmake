# catches_platform_headers.cmake -- check_platform_headers.cmake finds every kind of offence
#
#   cmake -DCHECK=check_platform_headers.cmake -DSCRATCH=DIR -P catches_platform_headers.cmake
#
# Writes a small tree with one offence of each kind (in the game: a header-only use in a
# header, SDL2/ and emscripten/ paths, a platform/sdl and a platform/headless header, odd
# spacing; in a backend: another backend's header, a platform folder that is no shared
# ground, SDL in the headless machine; in the shared ground: a backend's header, SDL)
# beside files that only mention SDL or include what they may, and expects the check to
# fail naming exactly the offences.
if(NOT CHECK OR NOT SCRATCH)
    message(FATAL_ERROR "CHECK and SCRATCH must be given")
endif()

file(REMOVE_RECURSE "${SCRATCH}")
file(WRITE "${SCRATCH}/src/screens/swap.h" "#pragma once\n#include <SDL_endian.h>\n")
file(WRITE "${SCRATCH}/src/play/window.cpp" "#include \"SDL2/SDL.h\"\n")
file(WRITE "${SCRATCH}/src/shell/loop.cpp" "  #  include <emscripten/emscripten.h>\n")
file(WRITE "${SCRATCH}/src/services/present.cpp" "#include \"platform/sdl/screen.h\"\n")
file(WRITE "${SCRATCH}/src/state/web.h" "#include <emscripten.h>\n")
file(WRITE "${SCRATCH}/src/play/replay.cpp" "#include \"platform/headless/runner.h\"\n")
file(WRITE "${SCRATCH}/src/platform/web/display.cpp" "#include \"platform/headless/digest.h\"\n"
     "#include <emscripten.h>\n#include \"platform/picture/picture.h\"\n")
file(WRITE "${SCRATCH}/src/platform/sdl/icon.cpp" "#include \"platform/extras/icon.h\"\n"
     "#include \"platform/output/output_file.h\"\n#include \"platform/palette.h\"\n")
file(WRITE "${SCRATCH}/src/platform/headless/clock.cpp" "#include <SDL_timer.h>\n"
     "#include \"platform/headless/trace.h\"\n#include \"platform/script/playback.h\"\n")
file(WRITE "${SCRATCH}/src/platform/picture/scaling.cpp" "#include \"platform/web/display.h\"\n"
     "#include \"platform/machine.h\"\n#include \"services/font.h\"\n")
file(WRITE "${SCRATCH}/src/platform/pc_keys.cpp" "#include <SDL_keycode.h>\n")
# Not offences: a comment, the machine interface, a header whose name only starts alike, and
# the platform folders themselves.
file(WRITE "${SCRATCH}/src/services/ok.cpp"
     "// SDL is never included here: #include <SDL.h> in a comment\n"
     "#include \"platform/machine.h\"\n#include <SDLish_notes.txt>\n#include \"services/sdl_free.h\"\n")
file(WRITE "${SCRATCH}/src/platform/sdl/screen.cpp" "#include <SDL.h>\n"
     "#include \"platform/sdl/screen.h\"\n#include \"platform/pc_timer.h\"\n")

execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${SCRATCH} -P "${CHECK}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "src/[a-z/_]+\\.(h|cpp) includes [^\n]+" found "${err}")
set(expected
    "src/play/replay.cpp includes platform/headless/runner.h: a backend"
    "src/play/window.cpp includes SDL2/SDL.h: SDL or emscripten"
    "src/screens/swap.h includes SDL_endian.h: SDL or emscripten"
    "src/services/present.cpp includes platform/sdl/screen.h: a backend"
    "src/shell/loop.cpp includes emscripten/emscripten.h: SDL or emscripten"
    "src/state/web.h includes emscripten.h: SDL or emscripten"
    "src/platform/headless/clock.cpp includes SDL_timer.h: SDL or emscripten"
    "src/platform/sdl/icon.cpp includes platform/extras/icon.h: not shared ground"
    "src/platform/web/display.cpp includes platform/headless/digest.h: another backend"
    "src/platform/picture/scaling.cpp includes platform/web/display.h: a backend"
    "src/platform/pc_keys.cpp includes SDL_keycode.h: SDL or emscripten")
if(status EQUAL 0 OR NOT found STREQUAL expected)
    list(JOIN expected "\n" expected_lines)
    message(FATAL_ERROR "the check (status ${status}) reported:\n${err}\nbut should fail with:\n"
                        "${expected_lines}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
message(STATUS "the check names each of the eleven offences and nothing else")
