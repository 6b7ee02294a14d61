# check_zip.cmake -- the Windows zip holds the two programs, the players' README and the two
# licences, and each program is as Windows should load it
#
#   cmake -DZIP=<kubra-VERSION-windows-x86_64.zip> -DSCRATCH=<scratch folder>
#         -DOBJDUMP=<mingw-w64's objdump> -P check_zip.cmake
#
# Each program loads at a random address of the 64-bit range with its data not executable,
# and needs no DLL but Windows' own (the compiler's runtime and SDL are linked in); kubra.exe
# is of the graphical subsystem and carries its icon and version, kubra-headless.exe is a
# console program.

function(fail what)
    message(FATAL_ERROR "${ZIP}: ${what}")
endfunction()

if(NOT EXISTS "${ZIP}")
    fail("missing: make windows builds it")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${ZIP}" WORKING_DIRECTORY "${SCRATCH}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    fail("cannot be unpacked")
endif()

get_filename_component(folder "${ZIP}" NAME_WLE)
file(GLOB_RECURSE found RELATIVE "${SCRATCH}" "${SCRATCH}/*")
list(SORT found)
set(wanted LICENSE.txt README.txt SDL2-LICENSE.txt kubra-headless.exe kubra.exe)
list(TRANSFORM wanted PREPEND "${folder}/")
if(NOT found STREQUAL wanted)
    fail("holds ${found}, not ${wanted}")
endif()

function(check_program name subsystem)
    execute_process(COMMAND "${OBJDUMP}" -p "${SCRATCH}/${folder}/${name}"
                    OUTPUT_VARIABLE headers RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        fail("${name}: objdump cannot read it")
    endif()
    if(NOT headers MATCHES "Subsystem[ \t]+[0-9]+[ \t]+\\(${subsystem}\\)")
        fail("${name} is not of the subsystem ${subsystem}")
    endif()
    foreach(flag HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT)
        if(NOT headers MATCHES "\n[ \t]+${flag}\n")
            fail("${name} lacks ${flag}")
        endif()
    endforeach()
    string(REGEX MATCHALL "DLL Name: [^\n]*" dlls "${headers}")
    foreach(dll ${dlls})
        if(dll MATCHES "lib|SDL")
            fail("${name} needs ${dll}, which is not Windows' own")
        endif()
    endforeach()
    set(headers "${headers}" PARENT_SCOPE)
endfunction()

check_program(kubra-headless.exe "Windows CUI")
check_program(kubra.exe "Windows GUI")
# The resource types of kubra.exe: 3 an icon image, 14 the icon's group, 16 the version.
foreach(type 000003 00000e 000010)
    if(NOT headers MATCHES "Type Table[^\n]*\n([^\n]*\n)*[0-9a-f]+   Entry: ID: 0x${type}")
        fail("kubra.exe has no resource of type 0x${type}")
    endif()
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")
