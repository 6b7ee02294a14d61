# read_changelog.cmake -- CHANGELOG.md read into its releases, for the files made from it
#
# kubra_read_changelog(FILE VERSION) sets, in the caller's scope, changelog_count to the number
# of releases and, for each release I from 0 (the newest), changelog_version_I,
# changelog_date_I (YYYY-MM-DD) and changelog_items_I: its "- " items as they stand in the
# file, their further lines indented by two spaces. It stops with an error when a release's
# heading is not "## VERSION (YYYY-MM-DD)", its items are not so or have a line longer than
# 78 characters, or the newest release is not VERSION, so that a version set in
# CMakeLists.txt never ships without its changes written down.

function(kubra_read_changelog file version)
    file(READ "${file}" text)
    string(REGEX MATCHALL "\n## [^\n]*" headings "\n${text}")
    set(count 0)
    set(date "[0-9]+-[0-9][0-9]-[0-9][0-9]")
    foreach(heading IN LISTS headings)
        if(NOT heading MATCHES "^\n## ([0-9]+\\.[0-9]+\\.[0-9]+) \\((${date})\\)$")
            string(STRIP "${heading}" heading)
            message(FATAL_ERROR "${file}: \"${heading}\" is no release heading "
                                "\"## VERSION (YYYY-MM-DD)\"")
        endif()
        set(release "${CMAKE_MATCH_1}")
        set(changelog_version_${count} "${CMAKE_MATCH_1}" PARENT_SCOPE)
        set(changelog_date_${count} "${CMAKE_MATCH_2}" PARENT_SCOPE)
        # The items run from the heading to the next one, or to the end.
        string(FIND "\n${text}" "${heading}" start)
        string(LENGTH "${heading}" length)
        math(EXPR start "${start} + ${length}")
        string(SUBSTRING "\n${text}" ${start} -1 items)
        string(FIND "${items}" "\n## " end)
        string(SUBSTRING "${items}" 0 ${end} items)
        string(STRIP "${items}" items)
        string(REGEX REPLACE "(^|\n)(- |  )[^\n]*" "" stray "${items}")
        string(STRIP "${stray}" stray)
        if(items STREQUAL "" OR NOT stray STREQUAL "")
            message(FATAL_ERROR "${file}: ${release} wants \"- \" items, their further lines "
                                "indented by two spaces, not \"${stray}\"")
        endif()
        # The Debian changelog indents each line by two more and is 80 columns wide.
        string(REPLACE ";" "," unlisted "${items}")
        string(REGEX MATCHALL "[^\n]+" lines "${unlisted}")
        foreach(line IN LISTS lines)
            string(LENGTH "${line}" length)
            if(length GREATER 78)
                string(FIND "${unlisted}" "${line}" at)
                string(SUBSTRING "${items}" ${at} ${length} line)
                message(FATAL_ERROR "${file}: ${release} has a line of ${length} characters, "
                                    "longer than 78: \"${line}\"")
            endif()
        endforeach()
        set(changelog_items_${count} "${items}" PARENT_SCOPE)
        if(count EQUAL 0 AND NOT release STREQUAL version)
            message(FATAL_ERROR "${file}: the newest release is ${release}, but "
                                "CMakeLists.txt says ${version}: write down what ${version} holds")
        endif()
        math(EXPR count "${count} + 1")
    endforeach()
    if(count EQUAL 0)
        message(FATAL_ERROR "${file}: no release heading \"## VERSION (YYYY-MM-DD)\"")
    endif()
    set(changelog_count ${count} PARENT_SCOPE)
endfunction()
