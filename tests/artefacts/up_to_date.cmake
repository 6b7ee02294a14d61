# up_to_date.cmake -- another build tree, whose artefact later tests test, brought up to date
# or found so: a test of a page, a program or a package older than the source would fail on
# pictures the game no longer draws, or pass on ones it does not.
#
#   cmake -DTREE=<build tree> -DMAKE=<make target that makes it> [-DTARGETS=<a;b>] [-DBUILD=ON]
#         [-DARTEFACT=<file> -DNEWER_THAN=<files>] -P up_to_date.cmake
#
# With BUILD the tree's TARGETS (its default target if none) are built; without it, they must
# have nothing left to build. The ARTEFACT, made from the tree outside its build (a package
# copied into the release folder), must be newer than each of the tree's files NEWER_THAN.
# Every failure says which make target brings the tree up to date.
if(NOT TREE OR NOT MAKE)
    message(FATAL_ERROR "TREE and MAKE must be given")
endif()

function(fail what)
    message(FATAL_ERROR "${what}: run `make ${MAKE}`, which builds it, then the tests again")
endfunction()

if(NOT EXISTS "${TREE}/CMakeCache.txt")
    fail("no build tree in ${TREE}")
endif()
set(targets)
foreach(target IN LISTS TARGETS)
    list(APPEND targets --target ${target})
endforeach()
if(BUILD)
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${TREE}" ${targets} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        fail("the build of ${TREE} failed (the lines above say why)")
    endif()
else()
    # The trees are Ninja's (CMakePresets.json): a dry run says whether anything is left to do.
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${TREE}" ${targets} -- -n
                    RESULT_VARIABLE status OUTPUT_VARIABLE plan ERROR_VARIABLE plan)
    if(NOT status EQUAL 0 OR NOT plan MATCHES "ninja: no work to do")
        fail("${TREE} is older than the source, and its build has this left to do:\n${plan}")
    endif()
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
