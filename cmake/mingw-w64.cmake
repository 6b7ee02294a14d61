# mingw-w64.cmake -- cross-compiling for 64-bit Windows with Debian's mingw-w64
#
# The posix thread model: the window's sound and timing run on std::thread, which the win32
# model's libstdc++ lacks. The programs run on this machine under Wine, in a prefix of the
# build folder's own (scripts/wine-run), so that ctest runs the Windows build's tests here.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw}-windres)

# Only the libraries built for Windows (the build folder's, cmake/windows.cmake) and the
# cross compiler's own are looked for, never the machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run
    ${CMAKE_BINARY_DIR}/wine)
