# The release: its version is the project's, its day is set here once. The About box, both
# programs' --version, the AppStream description, the manual pages and the package take them
# from the variables and the zarnelo_release target made here.
set(ZARNELO_RELEASE_DATE 2026-12-21)
set(ZARNELO_FIRST_YEAR 2024)   # of the copyright, as LICENSE states it

if(NOT ZARNELO_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "ZARNELO_RELEASE_DATE ${ZARNELO_RELEASE_DATE} is not YYYY-MM-DD")
endif()
set(ZARNELO_RELEASE_YEAR ${CMAKE_MATCH_1})
math(EXPR release_month "${CMAKE_MATCH_2}")
math(EXPR release_day "${CMAKE_MATCH_3}")
set(month_names January February March April May June July August September October November December)
math(EXPR month_index "${release_month} - 1")
list(GET month_names ${month_index} month_name)
set(ZARNELO_RELEASE_DAY_TEXT "${month_name} ${release_day}, ${ZARNELO_RELEASE_YEAR}")   # December 21, 2026
set(ZARNELO_COPYRIGHT_YEARS "${ZARNELO_FIRST_YEAR}-${ZARNELO_RELEASE_YEAR}")

# The day in the form of a Debian changelog (RFC 5322): the weekday by Sakamoto's rule.
set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
list(GET month_offsets ${month_index} month_offset)
set(year ${ZARNELO_RELEASE_YEAR})
if(release_month LESS 3)
    math(EXPR year "${year} - 1")
endif()
math(EXPR weekday "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${month_offset} + ${release_day}) % 7")
set(weekday_names Sun Mon Tue Wed Thu Fri Sat)
list(GET weekday_names ${weekday} weekday_name)
string(SUBSTRING ${month_name} 0 3 month_short)
set(ZARNELO_RELEASE_DAY_RFC5322 "${weekday_name}, ${release_day} ${month_short} ${ZARNELO_RELEASE_YEAR} 00:00:00 +0000")

# What the programs print of the release; link it to compile with these strings.
add_library(zarnelo_release INTERFACE)
target_compile_definitions(zarnelo_release INTERFACE
    ZARNELO_VERSION="${PROJECT_VERSION}"
    ZARNELO_RELEASE_DAY_TEXT="${ZARNELO_RELEASE_DAY_TEXT}"
    ZARNELO_RELEASE_YEAR=${ZARNELO_RELEASE_YEAR} ZARNELO_RELEASE_MONTH=${release_month} ZARNELO_RELEASE_DAY=${release_day}
    ZARNELO_COPYRIGHT_YEARS="${ZARNELO_COPYRIGHT_YEARS}")
