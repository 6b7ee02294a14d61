# check_install.cmake -- `cmake --install --strip` into an empty prefix, as the README installs:
# the two programs, stripped, the desktop entry, the icons, the metainfo and the manual pages,
# each where a desktop or man looks for it.
#
#   cmake -DBUILD_DIR=<build tree> -DPREFIX=<scratch prefix> -DREADELF=<readelf>
#         [-DHARDENED=ON -DFORTIFIED=ON -DOBJDUMP=<objdump>]
#         -P check_install.cmake
#
# With HARDENED, both programs must also carry the hardening the build gives them, with
# FORTIFIED (an optimised build) the fortified calls too. The
# prefix is removed first, and again when everything is in place.

function(fail what)
    message(FATAL_ERROR "install into ${PREFIX}: ${what}")
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" --strip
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
function(run_tool output)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE result ERROR_QUIET)
    if(NOT result EQUAL 0)
        fail("${ARGN} failed (${result})")
    endif()
    set(${output} "${text}" PARENT_SCOPE)
endfunction()

# Stripped: no symbol table and no debugging sections, some 200 KB where the build tree's
# programs are some 5 MB each.
foreach(program kubra kubra-headless)
    run_tool(sections "${READELF}" -SW "${PREFIX}/bin/${program}")
    if(sections MATCHES " \\.(symtab|debug_[a-z]+) ")
        fail("bin/${program} is not stripped (it has a section .${CMAKE_MATCH_1})")
    endif()
endforeach()

# What each hardening flag leaves in a program: the dynamic section asks for every symbol at
# start (-z now) and a segment is made read-only after relocation (-z relro); the stack
# protector's failure routine and fortified _chk calls are imported; main starts with the
# control-flow mark endbr64; a function whose frame passes a page probes it (or $0x0 on
# the stack) as it grows. Stripping took main's name away, so its start is read in the build
# tree's program, the same link before it was stripped.
if(HARDENED)
    foreach(program kubra kubra-headless)
        set(file "${PREFIX}/bin/${program}")
        run_tool(dynamic "${READELF}" -dW "${file}")
        run_tool(segments "${READELF}" -lW "${file}")
        run_tool(symbols "${READELF}" --dyn-syms -W "${file}")
        run_tool(main_code "${OBJDUMP}" -d --no-show-raw-insn --disassemble=main
                 "${BUILD_DIR}/${program}")
        run_tool(code "${OBJDUMP}" -d --no-show-raw-insn "${file}")
        if(NOT dynamic MATCHES "BIND_NOW")
            fail("bin/${program} is not linked with -z now (no BIND_NOW)")
        endif()
        if(NOT segments MATCHES "GNU_RELRO")
            fail("bin/${program} has no RELRO segment")
        endif()
        if(NOT symbols MATCHES "__stack_chk_fail")
            fail("bin/${program} has no stack protector (no __stack_chk_fail)")
        endif()
        if(FORTIFIED AND NOT symbols MATCHES "__[a-z]+_chk[@ ]")
            fail("bin/${program} calls no fortified function (no __*_chk)")
        endif()
        if(NOT main_code MATCHES "<main>:\n[^\n]*endbr64")
            fail("bin/${program} has no control-flow marks (main does not start with endbr64)")
        endif()
        if(NOT code MATCHES "or[q]? +\\$0x0,(0x[0-9a-f]+)?\\(%rsp\\)")
            fail("bin/${program} has no stack-clash probes")
        endif()
    endforeach()
endif()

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

foreach(file share/metainfo/invalid.kubra.kubra.metainfo.xml share/man/man6/kubra.6.gz
             share/man/man6/kubra-headless.6.gz)
    if(NOT EXISTS "${PREFIX}/${file}")
        fail("no ${file}")
    endif()
endforeach()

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
