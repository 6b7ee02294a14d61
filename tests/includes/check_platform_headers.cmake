# check_platform_headers.cmake -- every folder includes only what it stands on
#
#   cmake -DSOURCE_DIR=DIR -P check_platform_headers.cmake
#
# The game and its services reach no backend: no SDL or emscripten header, and no header of
# src/platform/headless, sdl or web (which would bring them in by the back door). The
# backends stand side by side: each includes its own headers and the shared ground under
# src/platform (the folders picture, script, output and keys, and machine.h, page.h,
# palette.h, pc_keys.h, pc_timer.h and pausable_clock.h), never another backend's. The shared
# ground itself includes no backend; only sdl and web reach SDL or emscripten. The link lines
# alone would let a header-only use through; this does not. Fails with one line per offending
# include, and why.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR not given")
endif()

set(game_dirs src/shell src/state src/services src/play src/screens)
set(backends headless sdl web)
set(shared_dirs picture script output keys)
set(shared_headers machine.h page.h palette.h pc_keys.h pc_timer.h pausable_clock.h)
set(sdl_or_emscripten "^(SDL[A-Za-z0-9_]*(\\.h|/.*)|emscripten(\\.h|/.*))$")

# Every file below the folders, relative to SOURCE_DIR, into `out`.
function(files_below out)
    set(found_all)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${dir}/*")
        list(APPEND found_all ${found})
    endforeach()
    list(SORT found_all)
    set(${out} ${found_all} PARENT_SCOPE)
endfunction()

# What is wrong with `header` included from a file of `folder` (a backend's name, "shared"
# or "game"), or nothing.
function(offence_of folder header out)
    set(why "")
    if(header MATCHES "${sdl_or_emscripten}")
        if(NOT folder STREQUAL "sdl" AND NOT folder STREQUAL "web")
            set(why "SDL or emscripten")
        endif()
    elseif(header MATCHES "^platform/([^/]+)/")
        set(dir "${CMAKE_MATCH_1}")
        if(dir IN_LIST backends)
            if(folder STREQUAL "game" OR folder STREQUAL "shared")
                set(why "a backend")
            elseif(NOT dir STREQUAL folder)
                set(why "another backend")
            endif()
        elseif(NOT dir IN_LIST shared_dirs AND NOT folder STREQUAL "game")
            set(why "not shared ground")
        endif()
    elseif(header MATCHES "^platform/([^/]+)$")
        if(NOT CMAKE_MATCH_1 IN_LIST shared_headers AND NOT folder STREQUAL "game")
            set(why "not shared ground")
        endif()
    endif()
    set(${out} "${why}" PARENT_SCOPE)
endfunction()

set(offences)
set(count 0)
# Reads each file of `folder` for its includes and notes every offence.
macro(check folder)
    foreach(name ${ARGN})
        math(EXPR count "${count} + 1")
        file(STRINGS "${SOURCE_DIR}/${name}" lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS lines)
            if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
                set(header "${CMAKE_MATCH_1}")
                offence_of(${folder} "${header}" why)
                if(why)
                    list(APPEND offences "${name} includes ${header}: ${why}")
                endif()
            endif()
        endforeach()
    endforeach()
endmacro()

files_below(game_files ${game_dirs})
check(game ${game_files})
foreach(backend IN LISTS backends)
    files_below(backend_files src/platform/${backend})
    check(${backend} ${backend_files})
endforeach()
set(shared_folders)
foreach(dir IN LISTS shared_dirs)
    list(APPEND shared_folders src/platform/${dir})
endforeach()
files_below(shared_files ${shared_folders})
file(GLOB top_files RELATIVE "${SOURCE_DIR}" LIST_DIRECTORIES false "${SOURCE_DIR}/src/platform/*")
check(shared ${shared_files} ${top_files})

# Each offence on a line of its own, as it is (an error's text would be wrapped).
if(offences)
    foreach(offence IN LISTS offences)
        message(NOTICE "${offence}")
    endforeach()
    list(LENGTH offences offending)
    message(FATAL_ERROR "${offending} includes past the ground their folder stands on")
endif()
message(STATUS "${count} files read: the game reaches no backend, and no backend another")
