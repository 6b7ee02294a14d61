# check_install.cmake -- `cmake --install` into an empty prefix: the two programs, the desktop
# entry and the icons, each where a desktop looks for it.
#
#   cmake -DBUILD_DIR=<build tree> -DPREFIX=<scratch prefix> -P check_install.cmake
#
# The prefix is removed first, and again when everything is in place.

function(fail what)
    message(FATAL_ERROR "install into ${PREFIX}: ${what}")
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    fail("cmake --install failed (${result})")
endif()

foreach(program kubra kubra-headless)
    execute_process(COMMAND test -x "${PREFIX}/bin/${program}" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        fail("no program bin/${program}")
    endif()
endforeach()
# The installed runner plays a second of the game: it stops at --until with status 3.
execute_process(COMMAND "${PREFIX}/bin/kubra-headless" --until 1 RESULT_VARIABLE result)
if(NOT result EQUAL 3)
    fail("bin/kubra-headless --until 1 ended with ${result}, not 3")
endif()

set(entry "${PREFIX}/share/applications/kubra.desktop")
if(NOT EXISTS "${entry}")
    fail("no share/applications/kubra.desktop")
endif()
file(READ "${entry}" text)
set(text "\n${text}")
# The categories' semicolons would split a CMake list, so they are looked for on their own.
foreach(line "[Desktop Entry]" "Type=Application" "Name=Kubra" "Exec=kubra" "Icon=kubra")
    string(FIND "${text}" "\n${line}\n" at)
    if(at EQUAL -1)
        fail("kubra.desktop lacks the line ${line}")
    endif()
endforeach()
string(FIND "${text}" "\nCategories=Game;ArcadeGame;\n" at)
if(at EQUAL -1)
    fail("kubra.desktop lacks the line Categories=Game;ArcadeGame;")
endif()

# Each icon a PNG of its size: the signature, then the header chunk's width and height.
foreach(size 32 64 128)
    set(icon "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/kubra.png")
    if(NOT EXISTS "${icon}")
        fail("no share/icons/hicolor/${size}x${size}/apps/kubra.png")
    endif()
    file(READ "${icon}" head LIMIT 24 HEX)
    string(SUBSTRING "${head}" 0 32 signature_and_chunk)
    string(SUBSTRING "${head}" 32 8 width)
    string(SUBSTRING "${head}" 40 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT signature_and_chunk STREQUAL "89504e470d0a1a0a0000000d49484452" OR
       NOT width EQUAL size OR NOT height EQUAL size)
        fail("the ${size}x${size} icon is no ${size}x${size} PNG (${width}x${height}, ${head})")
    endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
