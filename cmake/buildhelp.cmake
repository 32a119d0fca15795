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

set(partial "${OUTPUT}.part")
file(REMOVE "${partial}")
execute_process(
    COMMAND "${QHELPGENERATOR}" -c "${PROJECT}" -o "${partial}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
string(REGEX MATCHALL "Warning:[^\n]*" warnings "${output}")
if(NOT result EQUAL 0 OR warnings OR NOT EXISTS "${partial}")
    file(REMOVE "${partial}")
    message(FATAL_ERROR "${PROJECT}: qhelpgenerator failed (${result}):\n${output}")
endif()
file(RENAME "${partial}" "${OUTPUT}")
