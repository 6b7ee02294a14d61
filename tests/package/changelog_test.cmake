# changelog_test.cmake -- CHANGELOG.md's reader and its Debian changelog: the faults the reader
# refuses, and the entries written, their days of the week around leap days and new year.
#
#   cmake -DSOURCE_DIR=<checkout> -DSCRATCH=<scratch folder> -P changelog_test.cmake
#
# Each case is a changelog of its own, read in a child cmake (a refusal ends the script that
# meets it) that prints its Debian changelog.

if(DEFINED CASE)
    include(${SOURCE_DIR}/cmake/read_changelog.cmake)
    include(${SOURCE_DIR}/cmake/debian_changelog.cmake)
    kubra_read_changelog(${CASE} ${VERSION})
    kubra_debian_changelog(text "Ann <ann@kubra.invalid>")
    message("${text}")
    return()
endif()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")

# Reads TEXT as CHANGELOG.md for VERSION; sets `output` to what the child printed and
# `result` to its status.
function(read_case name version text)
    file(WRITE "${SCRATCH}/${name}.md" "# Changes\n\nSome words.\n\n${text}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DCASE=${SCRATCH}/${name}.md -DVERSION=${version}
                            -DSOURCE_DIR=${SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_FILE}
                    RESULT_VARIABLE status ERROR_VARIABLE printed)
    string(REGEX REPLACE "[ \n]+" " " flat "${printed}")
    set(output "${printed}" PARENT_SCOPE)
    set(flat "${flat}" PARENT_SCOPE)
    set(result "${status}" PARENT_SCOPE)
endfunction()

function(fail name what)
    message(SEND_ERROR "${name}: ${what}")
endfunction()

function(expect_refusal name version text reason)
    read_case(${name} ${version} "${text}")
    if(result EQUAL 0)
        fail(${name} "read without a word, wanted a refusal: ${reason}")
    elseif(NOT flat MATCHES "${reason}")
        fail(${name} "refused with \"${flat}\", wanted one matching \"${reason}\"")
    endif()
endfunction()

function(expect_changelog name version text expected)
    read_case(${name} ${version} "${text}")
    if(NOT result EQUAL 0)
        fail(${name} "refused: ${flat}")
    elseif(NOT output STREQUAL "${expected}\n")
        fail(${name} "wrote\n${output}\nnot\n${expected}")
    endif()
endfunction()

expect_refusal(heading-without-brackets 1.0.0 "## 1.0.0 2026-12-25\n\n- A.\n"
    "\"## 1.0.0 2026-12-25\" is no release heading")
expect_refusal(heading-without-date 1.0.0 "## 1.0.0\n\n- A.\n" "\"## 1.0.0\" is no release heading")
expect_refusal(item-with-a-star 1.0.0 "## 1.0.0 (2026-12-25)\n\n* A.\n"
    "1.0.0 wants \"- \" items.*not \"\\* A.\"")
expect_refusal(further-line-indented-by-one 1.0.0 "## 1.0.0 (2026-12-25)\n\n- A\n b.\n"
    "wants \"- \" items.*not \"b.\"")
expect_refusal(no-items 1.0.0 "## 1.0.0 (2026-12-25)\n\n## 0.9.0 (2026-12-01)\n\n- A.\n"
    "1.0.0 wants \"- \" items")
# 79 characters, a semicolon among them, which a CMake list would have split.
string(REPEAT "x" 76 xs)
expect_refusal(line-of-79 1.0.0 "## 1.0.0 (2026-12-25)\n\n- A.\n- ;${xs}\n"
    "a line of 79 characters, longer than 78: \"- [;]${xs}\"")
expect_refusal(newest-not-the-version 1.1.0 "## 1.0.0 (2026-12-25)\n\n- A.\n"
    "the newest release is 1.0.0, but CMakeLists.txt says 1.1.0")
expect_refusal(no-release 1.0.0 "- A.\n" "no release heading")

# Items with further lines and a semicolon; then days of the week: a leap day, the first of
# March after February's end in a common year, new year's day, and a century that is no leap
# year.
expect_changelog(entries 2.0.0 [=[
## 2.0.0 (2027-03-01)

- One item; it goes on
  on a second line.
- Another.

## 1.2.0 (2024-02-29)

- Leap.

## 1.1.0 (2000-01-01)

- New year.

## 1.0.0 (2100-02-28)

- No leap.
]=] [=[
kubra (2.0.0) unstable; urgency=medium

  * One item; it goes on
    on a second line.
  * Another.

 -- Ann <ann@kubra.invalid>  Mon, 01 Mar 2027 00:00:00 +0000

kubra (1.2.0) unstable; urgency=medium

  * Leap.

 -- Ann <ann@kubra.invalid>  Thu, 29 Feb 2024 00:00:00 +0000

kubra (1.1.0) unstable; urgency=medium

  * New year.

 -- Ann <ann@kubra.invalid>  Sat, 01 Jan 2000 00:00:00 +0000

kubra (1.0.0) unstable; urgency=medium

  * No leap.

 -- Ann <ann@kubra.invalid>  Sun, 28 Feb 2100 00:00:00 +0000
]=])

file(REMOVE_RECURSE "${SCRATCH}")
