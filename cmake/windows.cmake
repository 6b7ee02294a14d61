# windows.cmake -- the Windows build's libraries and link: SDL2 and GoogleTest built for it,
# and its compiler's runtime linked into each program
#
# scripts/build-windows-deps builds the two into the build folder once (SDL2 from Debian's
# source package, about 80 s) and does nothing on a later configure.
set(windows_deps ${CMAKE_BINARY_DIR}/deps)
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/build-windows-deps ${windows_deps}
                RESULT_VARIABLE deps_built)
if(NOT deps_built EQUAL 0)
    message(FATAL_ERROR "scripts/build-windows-deps could not build SDL2 and GoogleTest for Windows")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${windows_deps}/prefix)

# libstdc++, libgcc and winpthread go into each program, so that it needs no DLL of the
# compiler's beside it.
add_link_options(-static)
