# check_platform_headers.cmake -- the game and its services include no platform header
#
#   cmake -DSOURCE_DIR=DIR -P check_platform_headers.cmake
#
# Only src/platform/sdl and src/platform/web may reach SDL or emscripten. Every source and
# header under the game's folders is read for an #include of an SDL or emscripten header,
# or of a header of those two platform folders (which would bring them in by the back door).
# The link lines alone would let a header-only use through; this does not. Fails with one
# line per offending include.
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR not given")
endif()

set(game_dirs src/shell src/state src/services src/play src/screens)
set(platform_header "^(SDL[A-Za-z0-9_]*(\\.h|/.*)|emscripten(\\.h|/.*)|platform/(sdl|web)/.*)$")

set(files)
foreach(dir IN LISTS game_dirs)
    file(GLOB_RECURSE found "${SOURCE_DIR}/${dir}/*")
    list(APPEND files ${found})
endforeach()
list(SORT files)

set(offences)
foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
            set(header "${CMAKE_MATCH_1}")
            if(header MATCHES "${platform_header}")
                file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
                list(APPEND offences "${name} includes ${header}")
            endif()
        endif()
    endforeach()
endforeach()

if(offences)
    list(JOIN offences "\n" report)
    message(FATAL_ERROR "only src/platform/sdl and src/platform/web may include these:\n${report}")
endif()
list(LENGTH files count)
message(STATUS "${count} files of the game read: no SDL, emscripten or platform/sdl|web include")
