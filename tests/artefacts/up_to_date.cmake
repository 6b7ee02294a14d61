# up_to_date.cmake -- another build tree, whose artefact later tests test, brought up to date
# and its artefact found so: a test of a page, a program or a package older than the source
# would fail on pictures the game no longer draws, or pass on ones it no longer shows.
#
#   cmake -DTREE=<build tree> -DMAKE=<make target that makes it> [-DTARGETS=<a;b>]
#         [-DARTEFACT=<file> -DNEWER_THAN=<files>] -P up_to_date.cmake
#
# The tree's TARGETS (its default target if none) are built, which does nothing when they are
# up to date. An ARTEFACT made from the tree outside its build (a package, packed by CPack and
# copied into the release folder) must then be newer than each of the tree's files NEWER_THAN.
# Every failure says which make target makes the tree or the artefact.
if(NOT TREE OR NOT MAKE)
    message(FATAL_ERROR "TREE and MAKE must be given")
endif()

function(fail what)
    message(FATAL_ERROR "${what}: run `make ${MAKE}`, which makes it, then the tests again")
endfunction()

if(NOT EXISTS "${TREE}/CMakeCache.txt")
    fail("no build tree in ${TREE}")
endif()
set(targets)
foreach(target IN LISTS TARGETS)
    list(APPEND targets --target ${target})
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${TREE}" ${targets} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    fail("the build of ${TREE} failed (the lines above say why)")
endif()

if(ARTEFACT)
    if(NOT EXISTS "${ARTEFACT}")
        fail("no ${ARTEFACT}")
    endif()
    foreach(file IN LISTS NEWER_THAN)
        # IS_NEWER_THAN holds for files of the same time too.
        if(NOT "${ARTEFACT}" IS_NEWER_THAN "${file}")
            fail("${ARTEFACT} is older than ${file}")
        endif()
    endforeach()
endif()
