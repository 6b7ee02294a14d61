# debian_changelog.cmake -- CHANGELOG.md's releases written as a Debian changelog
#
# kubra_debian_changelog(OUTPUT MAINTAINER), after kubra_read_changelog: sets OUTPUT to the
# text, a release's items its entry, signed by MAINTAINER at midnight of its day.

function(kubra_debian_changelog output maintainer)
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    set(text)
    math(EXPR last "${changelog_count} - 1")
    foreach(i RANGE ${last})
        string(REGEX MATCH "^([0-9]+)-0?([0-9]+)-(0?([0-9]+))$" date "${changelog_date_${i}}")
        set(year ${CMAKE_MATCH_1})
        math(EXPR month "${CMAKE_MATCH_2} - 1")
        set(day ${CMAKE_MATCH_3})
        set(day_number ${CMAKE_MATCH_4})
        # Sakamoto's day of the week: his year starts in March, so January and February count
        # in the year before.
        list(GET month_offsets ${month} offset)
        set(y ${year})
        if(month LESS 2)
            math(EXPR y "${y} - 1")
        endif()
        math(EXPR weekday
             "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day_number}) % 7")
        list(GET weekdays ${weekday} weekday_name)
        list(GET months ${month} month_name)
        string(REPLACE "\n  " "\n    " items "${changelog_items_${i}}")
        string(REGEX REPLACE "(^|\n)- " "\\1  * " items "${items}")
        string(APPEND text
            "kubra (${changelog_version_${i}}) unstable; urgency=medium\n\n${items}\n\n"
            " -- ${maintainer}  ${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000\n\n")
    endforeach()
    string(REGEX REPLACE "\n$" "" text "${text}")
    set(${output} "${text}" PARENT_SCOPE)
endfunction()
