# check_platform_headers.cmake -- each part of the source includes only what its layer may
#
#   cmake -DSOURCE_DIR=DIR -P check_platform_headers.cmake
#
# Only src/platform/sdl and src/platform/web may reach SDL or emscripten, and no backend
# reaches into another: what two of them share lives in a neutral folder of src/platform.
# Every source and header is read for an #include that its folder may not have:
#   - the game's folders: an SDL or emscripten header, or one of platform/sdl or platform/web
#     (which would bring them in by the back door);
#   - the neutral folders (output, script): any of those, or one of platform/headless;
#   - platform/sdl: one of platform/headless or platform/web.
# The link lines alone would let a header-only use through; this does not. Fails with one
# line per offending include.
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR not given")
endif()

set(sdl_or_emscripten "SDL[A-Za-z0-9_]*(\\.h|/.*)|emscripten(\\.h|/.*)")
set(game_forbids "^(${sdl_or_emscripten}|platform/(sdl|web)/.*)$")
set(neutral_forbids "^(${sdl_or_emscripten}|platform/(headless|sdl|web)/.*)$")
set(desktop_forbids "^platform/(headless|web)/.*$")

set(offences)
set(count 0)
# Reads every file under the folders for includes that match `forbidden`.
function(check_folders forbidden)
    set(files)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found "${SOURCE_DIR}/${dir}/*")
        list(APPEND files ${found})
    endforeach()
    list(SORT files)
    list(LENGTH files read)
    math(EXPR read "${count} + ${read}")
    set(count ${read} PARENT_SCOPE)
    foreach(file IN LISTS files)
        file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS lines)
            if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
                set(header "${CMAKE_MATCH_1}")
                if(header MATCHES "${forbidden}")
                    file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
                    list(APPEND offences "${name} includes ${header}")
                endif()
            endif()
        endforeach()
    endforeach()
    set(offences ${offences} PARENT_SCOPE)
endfunction()

check_folders("${game_forbids}" src/shell src/state src/services src/play src/screens)
check_folders("${neutral_forbids}" src/platform/output src/platform/script)
check_folders("${desktop_forbids}" src/platform/sdl)

if(offences)
    list(JOIN offences "\n" report)
    message(FATAL_ERROR "includes that their folder's layer may not have:\n${report}")
endif()
message(STATUS "${count} files read: no include crosses a layer")
