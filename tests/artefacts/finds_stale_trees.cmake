# finds_stale_trees.cmake -- up_to_date.cmake brings a stale tree up to date, and tells a stale
# or missing artefact, or a missing tree, from a fresh one
#
#   cmake -DCHECK=up_to_date.cmake -DSCRATCH=DIR -P finds_stale_trees.cmake
#
# A tree of its own, with Ninja and no compiler: its one output is a copy of its one source,
# and the artefact a copy of that made outside the build.
if(NOT CHECK OR NOT SCRATCH)
    message(FATAL_ERROR "CHECK and SCRATCH must be given")
endif()
set(source "${SCRATCH}/source")
set(tree "${SCRATCH}/tree")
set(artefact "${SCRATCH}/release/copy.txt")

file(REMOVE_RECURSE "${SCRATCH}")
file(WRITE "${source}/CMakeLists.txt" "cmake_minimum_required(VERSION 3.25)\nproject(Stale NONE)\n"
     "add_custom_command(OUTPUT out.txt COMMAND \${CMAKE_COMMAND} -E copy "
     "\${CMAKE_SOURCE_DIR}/in.txt out.txt DEPENDS in.txt)\n"
     "add_custom_target(out ALL DEPENDS out.txt)\n")
file(WRITE "${source}/in.txt" "one\n")

# Runs the check with the arguments; fails unless it ends as `passes` says, and, when it
# fails, with the words `saying` and the make target.
function(expect passes saying)
    execute_process(COMMAND "${CMAKE_COMMAND}" -DTREE=${tree} -DMAKE=stale-example ${ARGN}
                            -P "${CHECK}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(passes AND NOT status EQUAL 0)
        message(FATAL_ERROR "the check (${ARGN}) failed where it should pass:\n${out}")
    endif()
    if(NOT passes)
        # CMake wraps the lines of its error messages.
        string(REGEX REPLACE "[ \n]+" " " words "${out}")
        string(FIND "${words}" "${saying}" said)
        string(FIND "${words}" "run `make stale-example`" told)
        if(status EQUAL 0 OR said EQUAL -1 OR told EQUAL -1)
            message(FATAL_ERROR "the check (${ARGN}) ended with ${status} and said:\n${out}\n"
                                "where it should fail saying \"${saying}\" and the make target")
        endif()
    endif()
endfunction()
function(expect_copied text)
    file(READ "${tree}/out.txt" copied)
    if(NOT copied STREQUAL text)
        message(FATAL_ERROR "the check left out.txt as \"${copied}\", not \"${text}\"")
    endif()
endfunction()

expect(FALSE "no build tree in ${tree}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${source}" -B "${tree}" -G Ninja
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
expect(TRUE "")
expect_copied("one\n")

# The source changes: the check builds the tree again.
file(WRITE "${source}/in.txt" "two\n")
expect(TRUE "")
expect_copied("two\n")

# The artefact: missing, then made, then older than the output once the source changes again.
set(artefact_check -DARTEFACT=${artefact} -DNEWER_THAN=${tree}/out.txt)
expect(FALSE "no ${artefact}" ${artefact_check})
file(MAKE_DIRECTORY "${SCRATCH}/release")
file(COPY_FILE "${tree}/out.txt" "${artefact}")
expect(TRUE "" ${artefact_check})
execute_process(COMMAND touch -d "1 hour ago" "${artefact}" COMMAND_ERROR_IS_FATAL ANY)
file(WRITE "${source}/in.txt" "three\n")
expect(FALSE "${artefact} is older than ${tree}/out.txt" ${artefact_check})
expect_copied("three\n")

file(REMOVE_RECURSE "${SCRATCH}")
message(STATUS "the check builds a stale tree and finds a missing tree and a stale artefact")
