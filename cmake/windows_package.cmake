# windows_package.cmake -- kubra.exe as a player starts it, and the zip of the Windows build
#
# `make windows` builds the zip into KUBRA_RELEASE_DIR: the two programs, stripped, with the
# players' README.txt, the game's LICENSE and SDL's.
set(KUBRA_NATIVE_DIR "${PROJECT_SOURCE_DIR}/build/default" CACHE PATH
    "The native build whose kubra-write-icon writes kubra.exe's icon")

# A program of the graphical subsystem: a double-click opens no console beside the window
# (parent_console.h). main() is the game's own, without SDL2main: SDL needs nothing done before
# it on Windows.
set_target_properties(kubra PROPERTIES WIN32_EXECUTABLE ON)
target_compile_definitions(kubra_sdl PUBLIC SDL_MAIN_HANDLED)

# The icon and the version in kubra.exe's resources. A cross build runs none of its own
# programs, so the native build's kubra-write-icon writes the .ico.
set(icon_writer ${KUBRA_NATIVE_DIR}/share/kubra-write-icon)
if(NOT EXISTS ${icon_writer})
    message(FATAL_ERROR "The Windows build writes its icon with the native build's kubra-write-icon,"
        " not found in ${KUBRA_NATIVE_DIR}: build it first (cmake --preset default && cmake"
        " --build --preset default --target kubra-write-icon), or give KUBRA_NATIVE_DIR")
endif()
set(KUBRA_ICO ${CMAKE_BINARY_DIR}/kubra.ico)
add_custom_command(OUTPUT ${KUBRA_ICO}
    COMMAND ${icon_writer} ico ${KUBRA_ICO}
    DEPENDS ${icon_writer}
    COMMENT "Writing kubra.exe's icon")
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/kubra.rc.in ${CMAKE_BINARY_DIR}/kubra.rc
               @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/kubra.rc PROPERTIES OBJECT_DEPENDS ${KUBRA_ICO})
target_sources(kubra PRIVATE ${CMAKE_BINARY_DIR}/kubra.rc)

# The zip, named by the version of project(); `make windows` builds it.
set(zip_name kubra-${PROJECT_VERSION}-windows-x86_64)
set(zip_folder ${CMAKE_BINARY_DIR}/zip/${zip_name})
set(zip ${KUBRA_RELEASE_DIR}/${zip_name}.zip)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in ${CMAKE_BINARY_DIR}/README.txt
               @ONLY NEWLINE_STYLE CRLF)
add_custom_command(OUTPUT ${zip}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_folder}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_folder} ${KUBRA_RELEASE_DIR}
    COMMAND ${CMAKE_STRIP} -o ${zip_folder}/kubra.exe $<TARGET_FILE:kubra>
    COMMAND ${CMAKE_STRIP} -o ${zip_folder}/kubra-headless.exe $<TARGET_FILE:kubra-headless>
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/README.txt ${zip_folder}/README.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${zip_folder}/LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${windows_deps}/prefix/share/licenses/SDL2/LICENSE.txt
            ${zip_folder}/SDL2-LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
    COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/zip
            ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${zip_name}
    DEPENDS kubra kubra-headless ${CMAKE_BINARY_DIR}/README.txt ${PROJECT_SOURCE_DIR}/LICENSE
    COMMENT "Zipping ${zip_name}.zip")
add_custom_target(windows_zip DEPENDS ${zip})
