# finds_stale_trees.cmake -- up_to_date.cmake tells a stale tree or artefact from a fresh one,
# and builds a stale tree when asked to
#
#   cmake -DCHECK=up_to_date.cmake -DSCRATCH=DIR -P finds_stale_trees.cmake
#
# A tree of its own, with Ninja and no compiler: its one output is a copy of its one source.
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

expect(FALSE "no build tree in ${tree}")
file(WRITE "${source}/in.txt" "one\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${source}" -B "${tree}" -G Ninja
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
expect(FALSE "is older than the source")
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${tree}" OUTPUT_QUIET
                COMMAND_ERROR_IS_FATAL ANY)
expect(TRUE "")

# The source changes: the dry run finds the copy to make again, and a build makes it.
file(WRITE "${source}/in.txt" "two\n")
expect(FALSE "is older than the source")
expect(TRUE "" -DBUILD=ON)
file(READ "${tree}/out.txt" copied)
if(NOT copied STREQUAL "two\n")
    message(FATAL_ERROR "the build left out.txt as \"${copied}\"")
endif()
expect(TRUE "")

# An artefact made from the tree outside its build: missing, then older than the output.
expect(FALSE "no ${artefact}" -DARTEFACT=${artefact} -DNEWER_THAN=${tree}/out.txt)
file(WRITE "${artefact}" "two\n")
expect(TRUE "" -DARTEFACT=${artefact} -DNEWER_THAN=${tree}/out.txt)
execute_process(COMMAND touch -d "1 hour ago" "${artefact}" COMMAND_ERROR_IS_FATAL ANY)
expect(FALSE "is older than ${tree}/out.txt" -DARTEFACT=${artefact} -DNEWER_THAN=${tree}/out.txt)

file(REMOVE_RECURSE "${SCRATCH}")
message(STATUS "the check finds a missing tree, a stale tree and a stale artefact, and builds")
