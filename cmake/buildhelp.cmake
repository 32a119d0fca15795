# SPDX-FileCopyrightText: TAVO developers
# SPDX-License-Identifier: LicenseRef-TAVO
#
# cmake -DQHELPGENERATOR=<tool> -DPROJECT=<project.qhp> -DOUTPUT=<file.qch> -P buildhelp.cmake
#
# Compiles a help project into a compressed help file. qhelpgenerator only warns about a listed
# file that is missing, or a link to a page the project does not hold, and writes the help file
# all the same; here each of them fails, and so does a page that the contents or the keywords
# name but the project does not list. The help file is written under another name and renamed
# into place, so a failed build leaves no half-made one.
#
# The help engine's full-text indexer parses each page on a thread of its own with no help file
# to ask: a style sheet a page links, a background it names (an attribute or a style's url())
# and an @import are read from the disk, relative to the working folder. So a page names none
# of them: a page or style sheet with a background, a url() or an @import fails the build, and
# a page's link to a style sheet the project lists is replaced by that sheet's text in a
# <style> element in the help file (the pages are compiled from copies beside the output).
cmake_minimum_required(VERSION 3.25)

foreach(variable QHELPGENERATOR PROJECT OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "buildhelp.cmake: ${variable} is not set")
    endif()
endforeach()

file(READ "${PROJECT}" project_text)
get_filename_component(project_dir "${PROJECT}" DIRECTORY)

set(listed)
set(missing)
string(REGEX MATCHALL "<file>[^<]*</file>" file_elements "${project_text}")
foreach(element IN LISTS file_elements)
    string(REGEX REPLACE "</?file>" "" name "${element}")
    string(STRIP "${name}" name)
    list(APPEND listed "${name}")
    if(NOT EXISTS "${project_dir}/${name}")
        list(APPEND missing "${name}")
    endif()
endforeach()

set(unlisted)
string(REGEX MATCHALL "ref=\"[^\"#]*" refs "${project_text}")
foreach(ref IN LISTS refs)
    string(REGEX REPLACE "^ref=\"" "" name "${ref}")
    if(NOT name IN_LIST listed)
        list(APPEND unlisted "${name}")
    endif()
endforeach()

if(missing)
    list(REMOVE_DUPLICATES missing)
    list(JOIN missing ", " text)
    message(FATAL_ERROR "${PROJECT}: help files listed but missing: ${text}")
endif()
if(unlisted)
    list(REMOVE_DUPLICATES unlisted)
    list(JOIN unlisted ", " text)
    message(FATAL_ERROR "${PROJECT}: pages named in the contents or keywords but not listed: ${text}")
endif()

# Why a page's or style sheet's text (lower case) names something the indexer would read;
# empty when it names nothing.
function(loaded_names text out)
    set(found)
    if(text MATCHES "[ \t\r\n\"'/]background[ \t\r\n]*=")
        list(APPEND found "a background attribute")
    endif()
    string(FIND "${text}" "url(" at)
    if(NOT at EQUAL -1)
        list(APPEND found "url()")
    endif()
    string(FIND "${text}" "@import" at)
    if(NOT at EQUAL -1)
        list(APPEND found "@import")
    endif()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(stage "${OUTPUT}.pages")
file(REMOVE_RECURSE "${stage}")
set(loading)
foreach(name IN LISTS listed)
    get_filename_component(dir "${stage}/${name}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    if(NOT name MATCHES "\\.(html?|css)$")
        file(COPY_FILE "${project_dir}/${name}" "${stage}/${name}")
        continue()
    endif()
    file(READ "${project_dir}/${name}" page)
    string(TOLOWER "${page}" lower)
    loaded_names("${lower}" why)
    if(name MATCHES "\\.html?$")
        string(REGEX MATCHALL "<[lL][iI][nN][kK][^>]*>" links "${page}")
        foreach(link IN LISTS links)
            string(TOLOWER "${link}" lower_link)
            set(sheet)
            if(lower_link MATCHES "rel=\"stylesheet\"" AND link MATCHES "href=\"([^\"]*)\"")
                set(sheet "${CMAKE_MATCH_1}")
            endif()
            if(sheet AND sheet MATCHES "\\.css$" AND sheet IN_LIST listed)
                file(READ "${project_dir}/${sheet}" css)
                string(REPLACE "${link}" "<style>\n${css}</style>" page "${page}")
            else()
                list(APPEND why "a link to ${sheet}")
            endif()
        endforeach()
    endif()
    if(why)
        list(JOIN why ", " text)
        list(APPEND loading "${name} (${text})")
    endif()
    file(WRITE "${stage}/${name}" "${page}")
endforeach()
if(loading)
    file(REMOVE_RECURSE "${stage}")
    list(JOIN loading "; " text)
    message(FATAL_ERROR "${PROJECT}: help pages name files the help engine would read from "
                        "the disk: ${text}")
endif()
get_filename_component(project_name "${PROJECT}" NAME)
file(COPY_FILE "${PROJECT}" "${stage}/${project_name}")

set(partial "${OUTPUT}.part")
file(REMOVE "${partial}")
execute_process(
    COMMAND "${QHELPGENERATOR}" -c "${stage}/${project_name}" -o "${partial}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
file(REMOVE_RECURSE "${stage}")
string(REGEX MATCHALL "Warning:[^\n]*" warnings "${output}")
if(NOT result EQUAL 0 OR warnings OR NOT EXISTS "${partial}")
    file(REMOVE "${partial}")
    message(FATAL_ERROR "${PROJECT}: qhelpgenerator failed (${result}):\n${output}")
endif()
file(RENAME "${partial}" "${OUTPUT}")
